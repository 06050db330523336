/*
 * Turns a device record from the wire into the domain's device, field by field, with the operating
 * system matched enumerator by enumerator and both timestamps moved to local time.
 */
#include "data/mappers/device_mapper.h"

#include "protocol/entities/devices.h"

namespace corvane {

namespace {
domain::OperatingSystem system(protocol::OperatingSystem entity)
{
    using P = protocol::OperatingSystem;
    using D = domain::OperatingSystem;
    switch (entity) {
    case P::macos:
        return D::macos;
    case P::windows:
        return D::windows;
    case P::linux_:
        return D::linux_;
    case P::ios:
        return D::ios;
    case P::android:
        return D::android;
    case P::web:
        return D::web;
    case P::unknown:
        break;
    }
    // Reached for `unknown` and for a number outside the named cases, as the switch has no
    // default; a system added to both enums needs its own case or it ends here.
    return D::unknown;
}
} // namespace

domain::Device DeviceMapper::fromEntity(const protocol::UserDevice &entity)
{
    return domain::Device{.id = entity.id,
                          .name = entity.name,
                          .serialNumber = entity.serialNumber,
                          .udid = entity.udid,
                          .model = entity.model,
                          .system = system(entity.system),
                          .addedDate = entity.addedAt.toLocalTime(),
                          .lastUpdated = entity.lastUpdated.toLocalTime(),
                          .isDefault = entity.isDefault};
}

} // namespace corvane
