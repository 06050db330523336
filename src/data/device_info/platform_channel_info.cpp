/*
 * Answers the device information request by reading the identity through a newly created reader
 * and passing on only its serial number.
 */
#include "data/device_info/platform_channel_info.h"

#include "core/errors/error_text.h"
#include "platform/device_identity.h"

#include <stdexcept>

namespace corvane {

PlatformChannelInfo::PlatformChannelInfo(ReaderFactory factory)
    : m_factory(std::move(factory))
{
}

QCoro::Task<QVariantMap> PlatformChannelInfo::getDeviceInfo()
{
    try {
        const platform::DeviceIdentity identity = m_factory()->read();
        QVariantMap reply;
        // An empty serial becomes a null value under a key that is still present, which
        // WindowsPlatformInfo reads as no serial number.
        reply.insert(QStringLiteral("serialNumber"),
                     identity.serialNumber.isEmpty() ? QVariant() : QVariant(identity.serialNumber));
        co_return reply;
    } catch (...) {
        throw std::runtime_error(
            ("Failed to get device info: " + describeException(std::current_exception())).toStdString());
    }
}

} // namespace corvane
