#pragma once

#include <QCoroTask>
#include <QVariantMap>

namespace corvane {

// A native source of platform information: answers the "getDeviceInfo" map.
class BasePlatformInfo
{
public:
    virtual ~BasePlatformInfo() = default;
    // Throws a plain error whose text starts with "Failed to get device info: ".
    virtual QCoro::Task<QVariantMap> getDeviceInfo() = 0;
};

} // namespace corvane
