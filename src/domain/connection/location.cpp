/*
 * Turns a location into debug text, JSON and display text, and reads it back from JSON. The
 * file-local helpers settle how an absent field looks in each form, so the conversions treat all
 * three fields alike.
 */
#include "domain/connection/location.h"

#include "core/utils/collection_utils.h"

#include <QStringList>

namespace corvane::domain {

namespace {
QString textOrNull(const std::optional<QString> &value)
{
    return value ? *value : QStringLiteral("null");
}

QJsonValue jsonOrNull(const std::optional<QString> &value)
{
    return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
}

std::optional<QString> textOf(const QJsonObject &json, const char *key)
{
    const QJsonValue value = json.value(QLatin1String(key));
    // A missing key reads as undefined and is dropped here like null or a number; an empty string
    // is text and stays present.
    if (!value.isString())
        return std::nullopt;
    return value.toString();
}
} // namespace

QString Location::toString() const
{
    // The three values go in by one arg() call, so a "%2" inside a city name is not replaced in
    // turn.
    return QStringLiteral("Location(city: %1, country: %2, countryCode: %3)")
        .arg(textOrNull(city), textOrNull(country), textOrNull(countryCode));
}

QJsonObject Location::toJson() const
{
    return QJsonObject{
        {"city", jsonOrNull(city)}, {"country", jsonOrNull(country)}, {"countryCode", jsonOrNull(countryCode)}};
}

Location Location::fromJson(const QJsonObject &json)
{
    return Location{textOf(json, "city"), textOf(json, "country"), textOf(json, "countryCode")};
}

bool isUndefined(const Location &location)
{
    const std::optional<QString> placeNames[] = {location.city, location.country};
    return CollectionUtils::everyNull(placeNames);
}

QString stringify(const Location &location)
{
    // Country "Spain" with city "Madrid" gives "Spain, Madrid"; the city alone gives "Madrid" with
    // no separator.
    QStringList parts;
    if (location.country)
        parts << *location.country;
    if (location.city)
        parts << *location.city;
    return parts.join(QStringLiteral(", "));
}

} // namespace corvane::domain
