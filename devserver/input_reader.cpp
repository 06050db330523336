/*
 * Reads typed members out of one JSON object and throws BadInput when a value does not fit. The
 * optional readers do the type checks and return nothing for a missing or null member; most
 * required readers call them and add only the "is required" failure. The path in m_where grows
 * with each nested object, so an error names the full position of the field.
 */
#include "input_reader.h"

#include <QDateTime>
#include <QJsonArray>

#include <cmath>

namespace corvane::devserver {

InputReader::InputReader(QJsonObject object, QString where)
    : m_object(std::move(object))
    , m_where(std::move(where))
{
}

// With where "body" and key "filter", the returned reader reports its own fields as
// "body.filter.name". A missing or null member throws.
InputReader InputReader::member(const QJsonObject &parent, const QString &key, const QString &where)
{
    return InputReader(parent, where).object(key);
}

void InputReader::fail(const QString &key, const QString &problem) const
{
    throw BadInput(QStringLiteral("%1.%2 %3").arg(m_where, key, problem).toStdString());
}

std::optional<qint64> InputReader::asInteger(const QJsonValue &v)
{
    if (!v.isDouble())
        return std::nullopt;
    const double d = v.toDouble();
    // JSON numbers arrive as doubles, so 3.0 passes as 3 while 3.5 is refused. The bound is 2 to
    // the power 53, up to which a double holds every whole number exactly; it also keeps the cast
    // below within qint64.
    if (!std::isfinite(d) || std::floor(d) != d || std::fabs(d) > 9007199254740992.0)
        return std::nullopt;
    return qint64(d);
}

std::optional<qint64> InputReader::optionalInteger(const QString &key) const
{
    const QJsonValue v = m_object.value(key);
    // An absent key reads as undefined and an explicit null as null; both mean "not given" here.
    if (v.isNull() || v.isUndefined())
        return std::nullopt;
    const auto i = asInteger(v);
    if (!i)
        fail(key, QStringLiteral("must be an integer"));
    return i;
}

qint64 InputReader::integer(const QString &key) const
{
    const auto i = optionalInteger(key);
    // A wrong type has already thrown inside optionalInteger, so an empty result can only mean
    // missing or null. Since fail never returns, the dereference below always has a value.
    if (!i)
        fail(key, QStringLiteral("is required"));
    return *i;
}

std::optional<QString> InputReader::optionalText(const QString &key) const
{
    const QJsonValue v = m_object.value(key);
    if (v.isNull() || v.isUndefined())
        return std::nullopt;
    if (!v.isString())
        fail(key, QStringLiteral("must be a text"));
    return v.toString();
}

QString InputReader::text(const QString &key) const
{
    const auto t = optionalText(key);
    if (!t)
        fail(key, QStringLiteral("is required"));
    return *t;
}

bool InputReader::boolean(const QString &key) const
{
    const QJsonValue v = m_object.value(key);
    // There is no optional form for booleans, so a missing key gets this same message.
    if (!v.isBool())
        fail(key, QStringLiteral("must be true or false"));
    return v.toBool();
}

std::optional<qint64> InputReader::optionalDateTime(const QString &key) const
{
    const auto t = optionalText(key);
    if (!t)
        return std::nullopt;
    // A text without an offset or Z is taken as local time, so its result depends on the machine's
    // time zone.
    const QDateTime dt = QDateTime::fromString(*t, Qt::ISODateWithMs);
    if (!dt.isValid())
        fail(key, QStringLiteral("must be an ISO-8601 date-time"));
    return dt.toMSecsSinceEpoch();
}

std::optional<QList<qint64>> InputReader::optionalIntegers(const QString &key) const
{
    const QJsonValue v = m_object.value(key);
    if (v.isNull() || v.isUndefined())
        return std::nullopt;
    if (!v.isArray())
        fail(key, QStringLiteral("must be a list of integers"));
    QList<qint64> list;
    // An empty array gives an empty list, which differs from the nothing returned for a missing
    // key. One bad item, null included, rejects the whole list.
    for (const QJsonValue &item : v.toArray()) {
        const auto i = asInteger(item);
        if (!i)
            fail(key, QStringLiteral("must be a list of integers"));
        list.append(*i);
    }
    return list;
}

std::optional<InputReader> InputReader::optionalObject(const QString &key) const
{
    const QJsonValue v = m_object.value(key);
    if (v.isNull() || v.isUndefined())
        return std::nullopt;
    if (!v.isObject())
        fail(key, QStringLiteral("must be an object"));
    return InputReader(v.toObject(), m_where + '.' + key);
}

InputReader InputReader::object(const QString &key) const
{
    auto o = optionalObject(key);
    if (!o)
        fail(key, QStringLiteral("is required"));
    return *o;
}

} // namespace corvane::devserver
