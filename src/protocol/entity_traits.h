#pragma once

#include <QLatin1String>

#include <tuple>

namespace corvane::protocol {

// One row of an entity's field table: the JSON key and the member it fills. The table of an entity
// is its `fields()` in declaration order, which is also the key order of its JSON form.
template<class Owner, class Member> struct Field
{
    QLatin1String key;
    Member Owner::*member;
    using Type = Member;
};

template<class Owner, class Member> constexpr Field<Owner, Member> field(const char *key, Member Owner::*member)
{
    return Field<Owner, Member>{QLatin1String(key), member};
}

// Every enum of the protocol specialises this with its class name, its number of values and its
// module. Its JSON form is the zero-based index of the value.
template<class T> struct EnumTraits;

template<class T>
concept EntityClass = requires
{
    T::fields();
    T::className;
    typename T::Module;
};

template<class T>
concept EntityEnum = requires
{
    EnumTraits<T>::className;
    EnumTraits<T>::count;
};

} // namespace corvane::protocol
