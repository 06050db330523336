#pragma once

#include "domain/connection/location.h"

#include <optional>

namespace corvane {

namespace protocol {
struct Location;
}

struct LocationMapper
{
    // No entity gives the empty location.
    static domain::Location fromEntity(const std::optional<protocol::Location> &entity);
};

} // namespace corvane
