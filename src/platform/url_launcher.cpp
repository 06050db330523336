/*
 * Delegates to Qt's desktop services and passes their result back unchanged.
 */
#include "platform/url_launcher.h"

#include <QDesktopServices>

namespace corvane::platform {

bool openUrlInBrowser(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}

} // namespace corvane::platform
