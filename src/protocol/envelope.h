#pragma once

#include "protocol/json/json_encode.h"
#include "protocol/modules.h"
#include "protocol/protocol.h"

namespace corvane::protocol {

using RootProtocol = Protocol<RootModule>;

template<class T> struct ModuleOf
{
    using Type = typename T::Module;
};
template<EntityEnum T> struct ModuleOf<T>
{
    using Type = typename EnumTraits<T>::Module;
};

// The name a value travels under in the class-name envelope: its class name with its module's
// prefix (none for the root module), or the basic name ("int", "String", "DateTime", …).
template<class T> QString envelopeClassName()
{
    if constexpr (EntityClass<T> || EntityEnum<T>)
        return QString(ModuleOf<T>::Type::prefix) + typeName<T>();
    else
        return typeName<T>();
}

// {"className": …, "data": …}
template<class T> void encodeEnvelope(JsonWriter &out, const T &value)
{
    out.beginObject();
    out.key(QLatin1String("className"));
    out.writeString(envelopeClassName<T>());
    out.key(QLatin1String("data"));
    encodeJson(out, value);
    out.endObject();
}

template<class T> QByteArray toEnvelopeJson(const T &value)
{
    JsonWriter out;
    encodeEnvelope(out, value);
    return out.take();
}

// Parses JSON text; malformed text is a FormatError.
QJsonValue parseJson(const QByteArray &text);

} // namespace corvane::protocol
