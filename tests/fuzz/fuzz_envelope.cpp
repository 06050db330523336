// Class-name envelopes and streaming push frames, as the root registry reads them.
#include "core/errors/format_error.h"
#include "protocol/envelope.h"

#include <cstdint>

using namespace corvane;
using namespace corvane::protocol;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    try {
        const QJsonValue json = parseJson(bytes);
        if (!json.isObject())
            return 0;
        const QJsonObject object = json.toObject();
        // A push frame carries the envelope under "object"; anything else is read as an envelope.
        const QJsonValue inner = object.value(QLatin1String("object"));
        const ProtocolObject decoded =
            RootProtocol::deserializeByClassName(inner.isObject() ? inner.toObject() : object);
        // Whatever was read must encode again.
        if (const auto *status = decoded.as<DeviceConnectionStatus>())
            (void)toEnvelopeJson(*status);
        else if (const auto *error = decoded.as<ServerException>())
            (void)toEnvelopeJson(*error);
    } catch (const FormatError &) {
    }
    return 0;
}
