#pragma once

#include "protocol/entity_traits.h"

#include <QString>

#include <any>
#include <utility>

namespace corvane::protocol {

// Every entity class and every enum of the server's modules. Entities are plain aggregates (so
// they can be built with designated initializers and compared by value); what makes a type one is
// its field table or its enum traits, not a common base.
template<class T>
concept ProtocolEntity = EntityClass<T> || EntityEnum<T>;

// A value decoded by class name, whose type is known only at run time: a pushed entity, an error
// body. Ask for the type you expect with `as<T>()`.
class ProtocolObject
{
public:
    ProtocolObject() = default;
    template<class T>
    ProtocolObject(T value, QString className)
        : m_value(std::move(value))
        , m_className(std::move(className))
    {
    }

    template<class T> const T *as() const { return std::any_cast<T>(&m_value); }
    template<class T> bool is() const { return as<T>() != nullptr; }
    bool hasValue() const { return m_value.has_value(); }
    // The class name within its own module ("DeviceConnectionStatus", "int").
    const QString &className() const { return m_className; }

private:
    std::any m_value;
    QString m_className;
};

} // namespace corvane::protocol
