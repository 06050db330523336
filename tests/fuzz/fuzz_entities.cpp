// The call results and the point-in-time parser. A result that decodes must survive encoding and
// decoding again unchanged.
#include "core/errors/format_error.h"
#include "protocol/envelope.h"

#include <cstdint>
#include <cstdlib>

using namespace corvane;
using namespace corvane::protocol;

namespace {

template<class T> void roundTrip(const QJsonValue &json, bool compare)
{
    try {
        const T first = RootProtocol::deserialize<T>(json);
        const T second = RootProtocol::deserialize<T>(parseJson(toJson(first)));
        if (compare && !(first == second))
            std::abort();
    } catch (const FormatError &) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    (void)parseEpochMicroseconds(QString::fromUtf8(bytes));
    QJsonValue json;
    try {
        json = parseJson(bytes);
    } catch (const FormatError &) {
        return 0;
    }
    // A lone surrogate escaped in the input cannot be written as UTF-8, so such texts do not come
    // back unchanged; everything else must.
    const bool compare = !bytes.contains("\\ud") && !bytes.contains("\\uD");
    roundTrip<UserRole>(json, compare);
    roundTrip<User>(json, compare);
    roundTrip<EmployeeStatusesPaginationModel>(json, compare);
    roundTrip<EmployeeStatusesFilters>(json, compare);
    roundTrip<DeviceSessionsPaginationModel>(json, compare);
    roundTrip<UserSessionsPaginationModel>(json, compare);
    roundTrip<QList<UserDeviceStatus>>(json, compare);
    roundTrip<DeviceConnectionStatus>(json, compare);
    roundTrip<EmployeeStatusesInput>(json, compare);
    roundTrip<std::optional<QByteArray>>(json, compare);
    roundTrip<Milliseconds>(json, compare);
    return 0;
}
