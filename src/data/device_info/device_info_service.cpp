/*
 * Assembles the description of this computer from two reads. init() stores the management data in
 * process-wide state, and getDeviceInfo() later asks a fresh channel for the serial number and
 * adds the stored values. Call init() first if the UUID, model and name are to be filled; without
 * it they keep their defaults. Both factories live in the same shared state and can be replaced.
 */
#include "data/device_info/device_info_service.h"

#include "core/errors/app_exception.h"
#include "core/errors/app_exception_types.h"
#include "core/errors/error_text.h"
#include "data/device_info/platform_channel_info.h"
#include "data/device_info/windows_platform_info.h"
#include "platform/device_identity.h"
#include "platform/platform_name.h"

#include <QLoggingCategory>

#include <optional>

Q_LOGGING_CATEGORY(lcDeviceInfo, "corvane.deviceinfo")

namespace corvane {

namespace {
struct ManagementData
{
    bool reading = false;
    std::optional<platform::DeviceIdentity> identity;
    DeviceInfoService::ReaderFactory readerFactory = [] { return platform::createDeviceIdentityReader(); };
    DeviceInfoService::ChannelFactory channelFactory;
};

// Built on first use, so it does not depend on the initialization order of other globals.
ManagementData &data()
{
    static ManagementData d;
    return d;
}

// Makes a channel per request, so a replaced factory takes effect on the next call. A set channel
// factory takes precedence over the reader factory.
std::unique_ptr<BasePlatformInfo> freshChannel()
{
    if (data().channelFactory)
        return data().channelFactory();
    return std::make_unique<PlatformChannelInfo>(data().readerFactory);
}

domain::OperatingSystem runningSystem()
{
    // Any name other than "windows" is reported as Linux.
    return platform::operatingSystemName() == QLatin1String("windows") ? domain::OperatingSystem::windows
                                                                       : domain::OperatingSystem::linux_;
}
} // namespace

QCoro::Task<> DeviceInfoService::init()
{
    auto &d = data();
    if (d.reading)
        throw std::runtime_error("Device information is already being read");
    d.reading = true;
    try {
        // If the read throws, the assignment never happens and an identity from an earlier read
        // stays in place.
        d.identity = d.readerFactory()->read();
    } catch (...) {
        // Without management data the description still goes out, with empty values.
        qCWarning(lcDeviceInfo).noquote()
            << "management data unavailable:" << describeException(std::current_exception());
    }
    // Reached after success and failure alike, because the handler above swallows the exception;
    // otherwise a later init() would be refused.
    d.reading = false;
    co_return;
}

QCoro::Task<domain::DeviceInfo> DeviceInfoService::getDeviceInfo()
{
    try {
        std::unique_ptr<BasePlatformInfo> channel = freshChannel();
        const WindowsPlatformInfo info = WindowsPlatformInfo::fromJson(co_await channel->getDeviceInfo());
        // The serial number is the one mandatory value: its absence fails the whole call through
        // the handlers below.
        if (!info.serialNumber)
            throw SerialNumberExtractionException();
        domain::DeviceInfo device;
        device.serialNumber = *info.serialNumber;
        if (const auto &identity = data().identity) {
            device.udid = identity->productUuid;
            device.model = identity->productName;
            device.name = identity->computerName;
        }
        device.system = runningSystem();
        co_return device;
    } catch (const AppException &e) {
        // Rebuilt from its text, so callers see a plain AppException whatever the derived type
        // was.
        throw AppException(e.toString());
    } catch (...) {
        throw AppException(describeException(std::current_exception()));
    }
}

void DeviceInfoService::setReaderFactory(ReaderFactory factory)
{
    data().readerFactory = std::move(factory);
}

void DeviceInfoService::setChannelFactory(ChannelFactory factory)
{
    data().channelFactory = std::move(factory);
}

void DeviceInfoService::resetForTests()
{
    auto &d = data();
    d.identity.reset();
    d.reading = false;
    d.readerFactory = [] { return platform::createDeviceIdentityReader(); };
    d.channelFactory = nullptr;
}

} // namespace corvane
