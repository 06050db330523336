#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

namespace corvane::domain {

// Where an IP address is. The empty location (all three absent) stands for "unknown".
struct Location
{
    std::optional<QString> city;
    std::optional<QString> country;
    std::optional<QString> countryCode; // picks the flag

    bool operator==(const Location &) const = default;

    // "Location(city: …, country: …, countryCode: …)"; an absent field reads "null".
    QString toString() const;
    // {"city", "country", "countryCode"}, absent fields as JSON null.
    QJsonObject toJson() const;
    // Text values are taken, anything else counts as absent.
    static Location fromJson(const QJsonObject &json);
};

// Neither city nor country is known; the code alone does not tell where the address is.
bool isUndefined(const Location &location);

// The known ones of country and city, in that order, joined by ", "; empty when both are absent.
QString stringify(const Location &location);

} // namespace corvane::domain
