/*
 * Compile-time answers about a type: whether it is an optional, a list or a map, what it holds and
 * how its name is spelled. Protocol strips an optional with StripOptional, lets IsOptional decide
 * whether JSON null may become an empty value, and takes a list's element type from IsList.
 * typeName recurses through the same traits. Protocol compares its result with incoming class
 * names, so changing a spelling here changes which envelopes are accepted, not just error texts.
 */
#pragma once

#include "protocol/entity_traits.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <QUuid>

#include <chrono>
#include <map>
#include <optional>
#include <type_traits>
#include <vector>

namespace corvane::protocol {

template<class T> struct IsOptional : std::false_type
{
};
template<class T> struct IsOptional<std::optional<T>> : std::true_type
{
};

// Element exists only in the specializations, so test value in an if constexpr before naming it.
template<class T> struct IsList : std::false_type
{
};
template<class T> struct IsList<QList<T>> : std::true_type
{
    using Element = T;
};
template<class T> struct IsList<std::vector<T>> : std::true_type
{
    using Element = T;
};

template<class T> struct IsMap : std::false_type
{
};
template<class K, class V> struct IsMap<QMap<K, V>> : std::true_type
{
    using Key = K;
    using Value = V;
};
template<class K, class V> struct IsMap<std::map<K, V>> : std::true_type
{
    using Key = K;
    using Value = V;
};

template<class T> struct StripOptional
{
    using Type = T;
};
// Removes one layer: std::optional<qint64> gives qint64, while a plain qint64 stays as it is.
template<class T> struct StripOptional<std::optional<T>>
{
    using Type = T;
};

using Milliseconds = std::chrono::milliseconds;

// The values the basic rules read and write without any registry.
template<class T>
concept BasicValue = std::is_same_v<T, qint64> || std::is_same_v<T, QString> || std::is_same_v<T, bool> ||
    std::is_same_v<T, double> || std::is_same_v<T, QDateTime> || std::is_same_v<T, Milliseconds> ||
    std::is_same_v<T, QByteArray> || std::is_same_v<T, QUuid>;

// The name of a type as error texts and the class-name envelope spell it.
template<class T> QString typeName()
{
    // Wrappers name their contents by recursion: std::optional<QList<qint64>> becomes
    // "List<int>?". Branches not taken are discarded, so T::className need not exist for other
    // types. The final fallback's spelling depends on the compiler.
    if constexpr (IsOptional<T>::value)
        return typeName<typename T::value_type>() + QLatin1Char('?');
    else if constexpr (EntityClass<T>)
        return QString(T::className);
    else if constexpr (EntityEnum<T>)
        return QString(EnumTraits<T>::className);
    else if constexpr (IsList<T>::value)
        return QStringLiteral("List<%1>").arg(typeName<typename IsList<T>::Element>());
    else if constexpr (IsMap<T>::value)
        return QStringLiteral("Map<%1,%2>")
            .arg(typeName<typename IsMap<T>::Key>(), typeName<typename IsMap<T>::Value>());
    else if constexpr (std::is_same_v<T, qint64>)
        return QStringLiteral("int");
    else if constexpr (std::is_same_v<T, double>)
        return QStringLiteral("double");
    else if constexpr (std::is_same_v<T, QString>)
        return QStringLiteral("String");
    else if constexpr (std::is_same_v<T, bool>)
        return QStringLiteral("bool");
    else if constexpr (std::is_same_v<T, QDateTime>)
        return QStringLiteral("DateTime");
    else if constexpr (std::is_same_v<T, QByteArray>)
        return QStringLiteral("ByteData");
    else if constexpr (std::is_same_v<T, Milliseconds>)
        return QStringLiteral("Duration");
    else if constexpr (std::is_same_v<T, QUuid>)
        return QStringLiteral("UuidValue");
    else
        return QString::fromLatin1(typeid(T).name());
}

} // namespace corvane::protocol
