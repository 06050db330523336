/*
 * Turns a user record into a flat JSON object and back. Both directions walk the same table for
 * the optional texts, so an entry added there is written and read alike, while the five required
 * fields are spelled out in each function. Reading stops at the first bad value with an error that
 * names its key, so a half-filled user is never returned.
 */
#include "data/preferences/user_json.h"

#include "core/errors/format_error.h"

#include <cmath>

namespace corvane {

namespace {
using Optional = std::optional<QString> domain::User::*;
// Each row ties a JSON key to a pointer to the member it fills. Renaming a key here makes values
// stored under the old one read as absent, without an error.
const struct
{
    const char *key;
    Optional field;
} kOptionalTexts[] = {
    {"patronymic", &domain::User::patronymic},
    {"jobTitle", &domain::User::jobTitle},
    {"department", &domain::User::department},
    {"unit", &domain::User::unit},
    {"division", &domain::User::division},
    {"formatOfWork", &domain::User::formatOfWork},
    {"officeAddress", &domain::User::officeAddress},
    {"linkProfilePicture", &domain::User::linkProfilePicture},
    {"linkProfilePictureMini", &domain::User::linkProfilePictureMini},
};

qint64 requiredInteger(const QJsonObject &json, const char *key)
{
    const QJsonValue v = json.value(QLatin1String(key));
    // A missing key or a non-number falls to NaN and is refused by the type test below. A fraction
    // fails the floor test: 12.5 has floor 12, while 12.0 passes and becomes 12.
    const double d = v.toDouble(std::nan(""));
    if (!v.isDouble() || d != std::floor(d))
        throw FormatError(QStringLiteral("stored user: \"%1\" is not an integer").arg(QLatin1String(key)));
    return static_cast<qint64>(d);
}

QString requiredText(const QJsonObject &json, const char *key)
{
    const QJsonValue v = json.value(QLatin1String(key));
    if (!v.isString())
        throw FormatError(QStringLiteral("stored user: \"%1\" is not a text").arg(QLatin1String(key)));
    return v.toString();
}
} // namespace

QJsonObject userToJson(const domain::User &user)
{
    QJsonObject json{
        {QStringLiteral("id"), user.id},
        {QStringLiteral("hrmId"), user.hrmId},
        {QStringLiteral("firstName"), user.firstName},
        {QStringLiteral("lastName"), user.lastName},
        {QStringLiteral("email"), user.email},
    };
    for (const auto &f : kOptionalTexts) {
        const auto &value = user.*(f.field);
        // An empty text is written as an empty string, not null, so it stays distinct from an
        // absent one after reading.
        json.insert(QLatin1String(f.key), value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null));
    }
    return json;
}

domain::User userFromJson(const QJsonObject &json)
{
    domain::User user;
    user.id = requiredInteger(json, "id");
    user.hrmId = requiredInteger(json, "hrmId");
    user.firstName = requiredText(json, "firstName");
    user.lastName = requiredText(json, "lastName");
    user.email = requiredText(json, "email");
    for (const auto &f : kOptionalTexts) {
        const QJsonValue v = json.value(QLatin1String(f.key));
        // Null and a missing key both leave the field unset; a number, boolean, array or object is
        // refused.
        if (v.isString())
            user.*(f.field) = v.toString();
        else if (!v.isNull() && !v.isUndefined())
            throw FormatError(QStringLiteral("stored user: \"%1\" is not a text").arg(QLatin1String(f.key)));
    }
    return user;
}

} // namespace corvane
