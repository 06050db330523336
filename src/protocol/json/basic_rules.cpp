/*
 * Readers that turn a QJsonValue into one basic C++ type. They test the JSON type before
 * converting, because Qt's conversion calls return a default value on a mismatch instead of
 * failing. The readBasic specialisations at the end let generic code reach these functions by
 * type; they pass results through unchanged, except that byte data with no result becomes an
 * error.
 */
#include "protocol/json/basic_rules.h"

#include "core/errors/format_error.h"
#include "protocol/json/point_in_time.h"

#include <cmath>

namespace corvane::protocol {

namespace basic {

bool isNull(const QJsonValue &json)
{
    return json.isNull() || json.isUndefined();
}

// Words for the error messages. Undefined is what QJsonObject gives for an absent key, hence
// "missing".
QString describe(const QJsonValue &json)
{
    switch (json.type()) {
    case QJsonValue::Null:
        return QStringLiteral("null");
    case QJsonValue::Undefined:
        return QStringLiteral("nothing (missing)");
    case QJsonValue::Bool:
        return QStringLiteral("a boolean");
    case QJsonValue::Double:
        return QStringLiteral("a number");
    case QJsonValue::String:
        return QStringLiteral("a text");
    case QJsonValue::Array:
        return QStringLiteral("a list");
    case QJsonValue::Object:
        return QStringLiteral("an object");
    }
    return QStringLiteral("an unknown value");
}

[[noreturn]] void typeMismatch(const char *expected, const QJsonValue &json)
{
    throw FormatError(QStringLiteral("Expected %1 but found %2").arg(QLatin1String(expected), describe(json)));
}

qint64 readInt(const QJsonValue &json)
{
    // QJsonValue reports integers as doubles too, so this test lets both through and the checks
    // below sort them.
    if (!json.isDouble())
        typeMismatch("an integer", json);
    // Integers parsed from the text keep all 64 bits; a number with a fraction is no integer.
    const double d = json.toDouble();
    // 2^63 itself is out of range; -2^63 is in.
    if (!std::isfinite(d) || std::trunc(d) != d || d < -9223372036854775808.0 || d >= 9223372036854775808.0)
        typeMismatch("an integer", json);
    // d has only 53 bits of precision, so it serves for the checks and as fallback, not as the
    // result: 9007199254740993 becomes 9007199254740992 in d but is returned exactly.
    return json.toInteger(static_cast<qint64>(d));
}

double readDouble(const QJsonValue &json)
{
    if (!json.isDouble())
        typeMismatch("a number", json);
    return json.toDouble();
}

QString readString(const QJsonValue &json)
{
    if (!json.isString())
        typeMismatch("a text", json);
    return json.toString();
}

bool readBool(const QJsonValue &json)
{
    if (!json.isBool())
        typeMismatch("a boolean", json);
    return json.toBool();
}

QDateTime readDateTime(const QJsonValue &json)
{
    if (!json.isString())
        typeMismatch("a date-time text", json);
    const QString text = json.toString();
    const auto parsed = parsePointInTime(text);
    if (!parsed)
        throw FormatError(QStringLiteral("Invalid date format: \"%1\"").arg(text.left(64)));
    return *parsed;
}

std::optional<QDateTime> readNullableDateTime(const QJsonValue &json)
{
    // Unlike readDateTime, this never throws for a wrong type: a number or an object also counts
    // as no value.
    if (!json.isString())
        return std::nullopt;
    return parsePointInTime(json.toString());
}

Milliseconds readDuration(const QJsonValue &json)
{
    // Goes through readInt, so a fraction such as 1.5 is refused rather than rounded.
    return Milliseconds(readInt(json));
}

std::optional<QByteArray> readByteData(const QJsonValue &json)
{
    if (!json.isString())
        typeMismatch("a byte-data text", json);
    const QString text = json.toString();
    // The wrapper takes 8 characters before the base64 and 12 after it, so text under 20 cannot
    // hold it. Exactly 20 leaves empty base64, which decodes to an empty buffer.
    if (text == QLatin1String("null") || text.size() < 20)
        return std::nullopt;
    // "decode('" + base64 + "', 'base64')"
    const QByteArray inner = text.mid(8, text.size() - 20).toLatin1();
    // Without the abort option Qt skips characters that are not base64 and returns whatever is
    // left.
    auto decoded = QByteArray::fromBase64Encoding(inner, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    return *decoded;
}

QUuid readUuid(const QJsonValue &json)
{
    const QString text = readString(json);
    const QUuid uuid = QUuid::fromString(text);
    // QUuid::fromString answers the null UUID both for text it cannot read and for the null UUID
    // itself, so only the text tells them apart.
    if (uuid.isNull() && text != QLatin1String("00000000-0000-0000-0000-000000000000"))
        throw FormatError(QStringLiteral("Invalid UUID: \"%1\"").arg(text.left(64)));
    return uuid;
}

} // namespace basic

template<> qint64 readBasic<qint64>(const QJsonValue &json)
{
    return basic::readInt(json);
}
template<> double readBasic<double>(const QJsonValue &json)
{
    return basic::readDouble(json);
}
template<> QString readBasic<QString>(const QJsonValue &json)
{
    return basic::readString(json);
}
template<> bool readBasic<bool>(const QJsonValue &json)
{
    return basic::readBool(json);
}
template<> QDateTime readBasic<QDateTime>(const QJsonValue &json)
{
    return basic::readDateTime(json);
}
template<> Milliseconds readBasic<Milliseconds>(const QJsonValue &json)
{
    return basic::readDuration(json);
}
template<> QByteArray readBasic<QByteArray>(const QJsonValue &json)
{
    // The return type has no way to say "no value", so the text "null" is an error here, while
    // readNullableBasic lets it through as empty.
    auto bytes = basic::readByteData(json);
    if (!bytes)
        throw FormatError(QStringLiteral("Invalid byte data"));
    return *bytes;
}
template<> QUuid readBasic<QUuid>(const QJsonValue &json)
{
    return basic::readUuid(json);
}

} // namespace corvane::protocol
