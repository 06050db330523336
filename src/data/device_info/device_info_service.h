#pragma once

#include "data/device_info/base_platform_info.h"
#include "domain/device/device_info.h"

#include <QCoroTask>

#include <functional>
#include <memory>

namespace corvane {

namespace platform {
class DeviceIdentityReader;
}

// This computer's description. The management data (product UUID, model, computer name) is read
// once at start; the serial number is asked of the platform channel at every sign-in.
class DeviceInfoService
{
public:
    using ReaderFactory = std::function<std::unique_ptr<platform::DeviceIdentityReader>()>;
    using ChannelFactory = std::function<std::unique_ptr<BasePlatformInfo>()>;

    // Reads the management data once. A second read while one runs is refused.
    static QCoro::Task<> init();
    // Throws AppException: "errors.failedToGetSerialNumber" without a serial number, or the channel
    // failure's text ("Failed to get device info: …").
    static QCoro::Task<domain::DeviceInfo> getDeviceInfo();

    // Seams for tests; the defaults use the platform layer of the running system.
    static void setReaderFactory(ReaderFactory factory);
    static void setChannelFactory(ChannelFactory factory);
    static void resetForTests();
};

} // namespace corvane
