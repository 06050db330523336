#pragma once

#include "data/device_info/base_platform_info.h"

#include <functional>
#include <memory>

namespace corvane {

namespace platform {
class DeviceIdentityReader;
}

// The "getDeviceInfo" channel served in-process by the platform layer: {"serialNumber": text},
// null when the system has no serial number to give.
class PlatformChannelInfo : public BasePlatformInfo
{
public:
    using ReaderFactory = std::function<std::unique_ptr<platform::DeviceIdentityReader>()>;
    explicit PlatformChannelInfo(ReaderFactory factory);

    QCoro::Task<QVariantMap> getDeviceInfo() override;

private:
    ReaderFactory m_factory;
};

} // namespace corvane
