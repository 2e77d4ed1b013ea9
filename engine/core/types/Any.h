#pragma once

#include "engine/core/Strings.h"
#include "engine/core/types/ValueType.h"

namespace Engine {

/// A value of any describable type, or nil. From a script: a bool, an int (a whole number that fits) or a double, a
/// string, a vector, a colour, a Ref<Object>, a list, or else a LuaValue. Small values need no allocation.
class Any {
public:
    Any() = default;
    Any(std::nullptr_t) {}
    template <class T, std::enable_if_t<!std::is_same_v<std::decay_t<T>, Any>, int> = 0>
    Any(T&& value) : Any(ValueTypeOf<Detail::Stored<T>>(), nullptr)
    {
        *static_cast<Detail::Stored<T>*>(Data()) = Detail::Stored<T>(std::forward<T>(value));
    }
    /// A copy of `*value`, or the type's default when that is null.
    Any(const ValueType& type, const void* value);
    Any(const Any& other);
    Any& operator=(const Any& other);
    ~Any();

    bool IsNil() const { return !_type; }
    const ValueType* GetType() const { return _type; }
    void* Data() const { return _large ? _large : const_cast<unsigned char*>(_small); }

    /// Null unless it holds exactly a T.
    template <class T>
    const T* As() const
    {
        return _type == &ValueTypeOf<T>() ? static_cast<const T*>(Data()) : nullptr;
    }
    /// Of any number or enumeration.
    std::optional<double> AsNumber() const;
    /// Null unless it holds a handle.
    Ref<Object> AsObject() const;
    /// Writes it as a value of `type`: numbers convert, handles cast, nil is a null handle. False when it cannot.
    bool ConvertTo(const ValueType& type, void* value) const;
    /// As a value of a composite format; nil is empty.
    Strings::Argument ToArgument() const;

private:
    void Release();

    const ValueType* _type = nullptr;
    void* _large = nullptr;
    alignas(void*) unsigned char _small[32] = {};
};

} // namespace Engine
