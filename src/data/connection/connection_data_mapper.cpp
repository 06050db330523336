/*
 * Turns a pushed device status into the domain's connection record, leaving the nested location to
 * LocationMapper and copying the rest.
 */
#include "data/connection/connection_data_mapper.h"

#include "data/mappers/location_mapper.h"
#include "protocol/entities/devices.h"

namespace corvane {

domain::ConnectionData ConnectionDataMapper::fromEntity(const protocol::DeviceConnectionStatus &entity)
{
    return domain::ConnectionData{entity.ip, LocationMapper::fromEntity(entity.location), entity.isSecure};
}

} // namespace corvane
