#pragma once

#include <QString>

namespace corvane::platform {

// The short platform tag of this build, as update feeds name it ("windows-x64", "linux-x64").
QString updateFeedOs();
// "windows" or "linux".
QString operatingSystemName();

} // namespace corvane::platform
