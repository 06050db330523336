#pragma once

#include <QUrl>

namespace corvane::platform {

// Opens an address in the user's default browser. Returns false when no browser could be started.
bool openUrlInBrowser(const QUrl &url);

} // namespace corvane::platform
