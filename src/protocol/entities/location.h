/*
 * Plain value types whose `fields()` tables drive the generic JSON code: the encoder walks each
 * tuple from left to right, so reordering a table changes the wire form. Location holds its
 * Country and City by value, so its JSON nests both as complete objects.
 */
#pragma once

#include "protocol/modules_fwd.h"
#include "protocol/protocol_entity.h"

#include <QString>

// The location module: countries, cities and locations of IP addresses.

namespace corvane::protocol {

struct Country
{
    qint64 id = 0;
    QString name;
    QString code;

    bool operator==(const Country &) const = default;
    using Module = LocationModule;
    static constexpr QLatin1String className{"Country"};
    static constexpr auto fields()
    {
        return std::tuple{field("id", &Country::id), field("name", &Country::name), field("code", &Country::code)};
    }
};

struct City
{
    qint64 id = 0;
    QString name;
    // Refers to a country by id only; nothing here ties it to the country stored beside the city
    // in a Location.
    qint64 countryId = 0;

    bool operator==(const City &) const = default;
    using Module = LocationModule;
    static constexpr QLatin1String className{"City"};
    static constexpr auto fields()
    {
        return std::tuple{field("id", &City::id), field("name", &City::name), field("countryId", &City::countryId)};
    }
};

struct Location
{
    qint64 id = 0;
    Country country;
    City city;

    bool operator==(const Location &) const = default;
    using Module = LocationModule;
    static constexpr QLatin1String className{"Location"};
    static constexpr auto fields()
    {
        return std::tuple{field("id", &Location::id), field("country", &Location::country),
                          field("city", &Location::city)};
    }
};

} // namespace corvane::protocol
