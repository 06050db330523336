/*
 * Flattens the nested city and country into a domain location; an absent location becomes a
 * default-constructed one.
 */
#include "data/connection/location_mapper.h"

#include "protocol/entities/location.h"

namespace corvane {

domain::Location LocationMapper::fromEntity(const std::optional<protocol::Location> &entity)
{
    if (!entity)
        return {};
    return domain::Location{entity->city.name, entity->country.name, entity->country.code};
}

} // namespace corvane
