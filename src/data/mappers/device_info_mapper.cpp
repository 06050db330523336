/*
 * Copies a device description into its wire form and translates the operating system between the
 * two enumerations.
 */
#include "data/mappers/device_info_mapper.h"

namespace corvane {

namespace {
protocol::OperatingSystem toWire(domain::OperatingSystem system)
{
    using D = domain::OperatingSystem;
    using W = protocol::OperatingSystem;
    // The switch has no default label, so a compiler that checks enum switches can point here when
    // a system is added.
    switch (system) {
    case D::macos:
        return W::macos;
    case D::windows:
        return W::windows;
    case D::linux_:
        return W::linux_;
    case D::ios:
        return W::ios;
    case D::android:
        return W::android;
    case D::web:
        return W::web;
    case D::unknown:
        return W::unknown;
    }
    // Reached when the value matches none of the enumerators, for example after a cast from an
    // integer.
    return W::unknown;
}
} // namespace

protocol::DeviceInfo DeviceInfoMapper::toEntity(const domain::DeviceInfo &info)
{
    protocol::DeviceInfo entity;
    entity.serialNumber = info.serialNumber;
    entity.udid = info.udid;
    entity.model = info.model;
    entity.name = info.name;
    entity.system = toWire(info.system);
    return entity;
}

} // namespace corvane
