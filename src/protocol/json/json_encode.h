/*
 * Encoder resolved at compile time: encodeJson selects one branch from the static type and calls
 * itself for optionals, entity fields, list elements and map entries, all writing to the same
 * JsonWriter. toJson supplies the writer for a single value and hands back its bytes. A type that
 * fits no branch stops the build.
 */
#pragma once

#include "protocol/json/json_writer.h"
#include "protocol/json/point_in_time.h"
#include "protocol/json/type_names.h"

namespace corvane::protocol {

// Writes any protocol value in its JSON form: entities as objects with their keys in field order
// (nulls included), enums as their index, points in time as UTC text, durations as whole
// milliseconds, byte buffers in their "decode(…)" text, maps with non-text keys as {"k","v"} lists.
template<class T> void encodeJson(JsonWriter &out, const T &value);

namespace detail {
inline QString byteDataText(const QByteArray &bytes)
{
    // basic::readByteData cuts this wrapper off by position, so the two must change together. The
    // two bytes of "Hi" give decode('SGk=', 'base64').
    return QStringLiteral("decode('%1', 'base64')").arg(QString::fromLatin1(bytes.toBase64()));
}
} // namespace detail

template<class T> void encodeJson(JsonWriter &out, const T &value)
{
    if constexpr (IsOptional<T>::value) {
        if (value)
            encodeJson(out, *value);
        else
            out.writeNull();
    } else if constexpr (EntityClass<T>) {
        out.beginObject();
        // The comma fold runs strictly from left to right, which keeps every key directly before
        // its value and the fields in table order.
        std::apply(
            [&](const auto &...fields) { ((out.key(fields.key), encodeJson(out, value.*(fields.member))), ...); },
            T::fields());
        out.endObject();
    } else if constexpr (EntityEnum<T>) {
        // The number sent is the enumerator's own value, so inserting or reordering enumerators
        // changes the wire form.
        out.writeInt(static_cast<qint64>(value));
    } else if constexpr (IsList<T>::value) {
        out.beginArray();
        for (const auto &element : value)
            encodeJson(out, element);
        out.endArray();
    } else if constexpr (IsMap<T>::value) {
        // JSON object keys must be strings, so other key types need a list of pairs: a map from 1
        // to true becomes [{"k":1,"v":true}].
        if constexpr (std::is_same_v<typename IsMap<T>::Key, QString>) {
            out.beginObject();
            for (auto it = value.begin(); it != value.end(); ++it) {
                // QMap iterators offer key() and value(), others here point to a pair; `if
                // constexpr` discards the form that would not compile for this map.
                if constexpr (std::is_same_v<T, QMap<typename IsMap<T>::Key, typename IsMap<T>::Value>>) {
                    out.key(it.key());
                    encodeJson(out, it.value());
                } else {
                    out.key(it->first);
                    encodeJson(out, it->second);
                }
            }
            out.endObject();
        } else {
            out.beginArray();
            for (auto it = value.begin(); it != value.end(); ++it) {
                out.beginObject();
                out.key(QLatin1String("k"));
                if constexpr (std::is_same_v<T, QMap<typename IsMap<T>::Key, typename IsMap<T>::Value>>) {
                    encodeJson(out, it.key());
                    out.key(QLatin1String("v"));
                    encodeJson(out, it.value());
                } else {
                    encodeJson(out, it->first);
                    out.key(QLatin1String("v"));
                    encodeJson(out, it->second);
                }
                out.endObject();
            }
            out.endArray();
        }
    } else if constexpr (std::is_same_v<T, bool>) {
        // bool is an integral type as well, so this branch has to stay ahead of the integral one,
        // or true would be written as 1.
        out.writeBool(value);
    } else if constexpr (std::is_integral_v<T>) {
        out.writeInt(static_cast<qint64>(value));
    } else if constexpr (std::is_floating_point_v<T>) {
        out.writeDouble(static_cast<double>(value));
    } else if constexpr (std::is_same_v<T, QString>) {
        out.writeString(value);
    } else if constexpr (std::is_same_v<T, QDateTime>) {
        // An invalid QDateTime has no moment to write. The formatted text holds only digits,
        // letters and punctuation that need no escaping, so it can go out raw with quotes added.
        if (value.isValid())
            out.writeRaw('"' + formatPointInTime(value) + '"');
        else
            out.writeNull();
    } else if constexpr (std::is_same_v<T, Milliseconds>) {
        out.writeInt(value.count());
    } else if constexpr (std::is_same_v<T, QByteArray>) {
        out.writeString(detail::byteDataText(value));
    } else if constexpr (std::is_same_v<T, QUuid>) {
        // QUuid adds braces by default; basic::readUuid compares the null UUID in the form without
        // them.
        out.writeString(value.toString(QUuid::WithoutBraces));
    } else if constexpr (std::is_same_v<T, std::nullptr_t>) {
        out.writeNull();
    } else {
        // The condition depends on T, so it fails only when this branch is instantiated for a
        // type.
        static_assert(sizeof(T) == 0, "no JSON form for this type");
    }
}

// The JSON text of one value.
template<class T> QByteArray toJson(const T &value)
{
    JsonWriter out;
    encodeJson(out, value);
    return out.take();
}

} // namespace corvane::protocol
