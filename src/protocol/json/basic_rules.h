#pragma once

#include "protocol/json/type_names.h"

#include <QJsonValue>

namespace corvane::protocol {

// The basic deserialization rules, used when no registry knows the type. Each throws FormatError
// when the value does not fit; the nullable forms answer nothing for JSON null (or a missing
// key), and the nullable point in time also for text that is not a date.
namespace basic {
qint64 readInt(const QJsonValue &json);
double readDouble(const QJsonValue &json);
QString readString(const QJsonValue &json);
bool readBool(const QJsonValue &json);
QDateTime readDateTime(const QJsonValue &json);
std::optional<QDateTime> readNullableDateTime(const QJsonValue &json);
Milliseconds readDuration(const QJsonValue &json);
// "null" and every text that does not decode answer nothing.
std::optional<QByteArray> readByteData(const QJsonValue &json);
QUuid readUuid(const QJsonValue &json);

bool isNull(const QJsonValue &json);
QString describe(const QJsonValue &json);
} // namespace basic

template<BasicValue T> T readBasic(const QJsonValue &json);
template<> qint64 readBasic<qint64>(const QJsonValue &json);
template<> double readBasic<double>(const QJsonValue &json);
template<> QString readBasic<QString>(const QJsonValue &json);
template<> bool readBasic<bool>(const QJsonValue &json);
template<> QDateTime readBasic<QDateTime>(const QJsonValue &json);
template<> Milliseconds readBasic<Milliseconds>(const QJsonValue &json);
template<> QByteArray readBasic<QByteArray>(const QJsonValue &json);
template<> QUuid readBasic<QUuid>(const QJsonValue &json);

template<class T> std::optional<T> readNullableBasic(const QJsonValue &json)
{
    if constexpr (std::is_same_v<T, QDateTime>) {
        return basic::readNullableDateTime(json);
    } else if constexpr (std::is_same_v<T, QByteArray>) {
        if (basic::isNull(json))
            return std::nullopt;
        return basic::readByteData(json);
    } else {
        if (basic::isNull(json))
            return std::nullopt;
        return readBasic<T>(json);
    }
}

} // namespace corvane::protocol
