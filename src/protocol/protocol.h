#pragma once

#include "core/errors/format_error.h"
#include "protocol/json/basic_rules.h"
#include "protocol/json/type_names.h"
#include "protocol/protocol_entity.h"
#include "protocol/type_list.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>

namespace corvane::protocol {

// The registry of one module: it turns JSON into the module's classes, enums and list types, and
// hands every other type to the modules it consults, in their order, before the basic rules.
// `Module` names its own types (Classes, Enums, Lists), the modules it consults and its prefix.
template<class Module> class Protocol
{
public:
    template<class T> static constexpr bool owns()
    {
        using U = typename StripOptional<T>::Type;
        return Contains<U, typename Module::Classes>::value || Contains<U, typename Module::Enums>::value ||
               Contains<U, typename Module::Lists>::value;
    }

    // Whether this registry, or one it consults, reads T.
    template<class T> static constexpr bool knows()
    {
        return owns<T>() || forEachType(typename Module::Consults{}, [](auto c) {
                   return Protocol<typename decltype(c)::type>::template knows<T>();
               });
    }

    // Reads a JSON value as T. Throws FormatError when it does not fit, and "No deserialization
    // found for type …" when neither this registry, nor one it consults, nor the basic rules know T.
    template<class T> static T deserialize(const QJsonValue &json)
    {
        using U = typename StripOptional<T>::Type;
        constexpr bool nullable = IsOptional<T>::value;
        if constexpr (owns<T>()) {
            if constexpr (nullable) {
                if (basic::isNull(json))
                    return std::nullopt;
            }
            if constexpr (Contains<U, typename Module::Enums>::value) {
                const auto value = readEnum<U>(json);
                if constexpr (nullable)
                    return value;
                else if (!value)
                    throw FormatError(
                        QStringLiteral("%1 is not a value of %2").arg(basic::describe(json), typeName<U>()));
                else
                    return *value;
            } else if constexpr (Contains<U, typename Module::Lists>::value) {
                return readList<U>(json);
            } else {
                return readClass<U>(json);
            }
        } else if constexpr (consultedKnows<T>()) {
            return deserializeByConsulted<T>(json, typename Module::Consults{});
        } else if constexpr (BasicValue<U>) {
            if constexpr (nullable)
                return readNullableBasic<U>(json);
            else
                return readBasic<U>(json);
        } else {
            throw FormatError(QStringLiteral("No deserialization found for type ") + typeName<T>());
        }
    }

    // Reads a class-name envelope {"className": …, "data": …}.
    static ProtocolObject deserializeByClassName(const QJsonObject &envelope)
    {
        const QJsonValue name = envelope.value(QLatin1String("className"));
        if (!name.isString())
            throw FormatError(QStringLiteral("The envelope has no class name"));
        return deserializeByClassName(name.toString(), envelope.value(QLatin1String("data")));
    }

    static ProtocolObject deserializeByClassName(const QString &className, const QJsonValue &data)
    {
        ProtocolObject result;
        // A name that starts with a consulted module's prefix belongs to that module.
        const bool handedOver = forEachType(typename Module::Consults{}, [&](auto c) {
            using Consulted = typename decltype(c)::type;
            if (!className.startsWith(Consulted::prefix))
                return false;
            result = Protocol<Consulted>::deserializeByClassName(className.mid(Consulted::prefix.size()), data);
            return true;
        });
        if (handedOver)
            return result;
        const auto tryOwn = [&](auto t) {
            using T = typename decltype(t)::type;
            if (className != typeName<T>())
                return false;
            result = ProtocolObject(deserialize<T>(data), className);
            return true;
        };
        if (forEachType(typename Module::Classes{}, tryOwn) || forEachType(typename Module::Enums{}, tryOwn))
            return result;
        using Basics = TypeList<qint64, double, QString, bool, QDateTime, QByteArray, Milliseconds, QUuid>;
        const auto tryBasic = [&](auto t) {
            using T = typename decltype(t)::type;
            if (className != typeName<T>())
                return false;
            result = ProtocolObject(readBasic<T>(data), className);
            return true;
        };
        if (forEachType(Basics{}, tryBasic))
            return result;
        throw FormatError(QStringLiteral("No deserialization found for type named ") + className);
    }

private:
    template<class T> static constexpr bool consultedKnows()
    {
        return forEachType(typename Module::Consults{},
                           [](auto c) { return Protocol<typename decltype(c)::type>::template knows<T>(); });
    }

    template<class T, class... Cs> static T deserializeByConsulted(const QJsonValue &json, TypeList<Cs...>)
    {
        std::optional<T> result;
        // The first consulted module that knows the type reads it; its failure is the answer.
        (void)((Protocol<Cs>::template knows<T>() ? (result.emplace(Protocol<Cs>::template deserialize<T>(json)), true)
                                                  : false) ||
               ...);
        return std::move(*result);
    }

    template<class E> static std::optional<E> readEnum(const QJsonValue &json)
    {
        const qint64 index = basic::readInt(json);
        if (index < 0 || index >= EnumTraits<E>::count)
            return std::nullopt;
        return static_cast<E>(index);
    }

    template<class L> static L readList(const QJsonValue &json)
    {
        using Element = typename IsList<L>::Element;
        if (!json.isArray())
            throw FormatError(
                QStringLiteral("Expected a list for %1 but found %2").arg(typeName<L>(), basic::describe(json)));
        const QJsonArray array = json.toArray();
        L out;
        out.reserve(array.size());
        for (const QJsonValue &element : array)
            out.push_back(deserialize<Element>(element));
        return out;
    }

    template<class C> static C readClass(const QJsonValue &json)
    {
        if (!json.isObject())
            throw FormatError(
                QStringLiteral("Expected an object for %1 but found %2").arg(typeName<C>(), basic::describe(json)));
        const QJsonObject object = json.toObject();
        C out{};
        std::apply([&](const auto &...fields) { (readField(object, out, fields), ...); }, C::fields());
        return out;
    }

    template<class C, class F> static void readField(const QJsonObject &object, C &out, const F &field)
    {
        try {
            out.*(field.member) = deserialize<typename F::Type>(object.value(field.key));
        } catch (const FormatError &e) {
            // Name the path to the failing field, innermost last.
            throw FormatError(QString(C::className) + QLatin1Char('.') + QString(field.key) + QLatin1String(": ") +
                              e.text());
        }
    }
};

} // namespace corvane::protocol
