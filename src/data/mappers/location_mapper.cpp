#include "data/mappers/location_mapper.h"

#include "protocol/entities/location.h"

namespace corvane {

domain::Location LocationMapper::fromEntity(const std::optional<protocol::Location> &entity)
{
    if (!entity)
        return {};
    // The server writes an unknown part as an empty text; here it is simply not known.
    const auto known = [](const QString &text) { return text.isEmpty() ? std::nullopt : std::optional(text); };
    return domain::Location{known(entity->city.name), known(entity->country.name), known(entity->country.code)};
}

} // namespace corvane
