#pragma once

#include "engine/core/types/TypeInfo.h"

#include <stdexcept>

namespace Engine {

class LuaReference;
class LuaState;

/// A script's error followed by its traceback, or a value that could not be converted.
struct LuaError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// Holds a Lua value. It may outlive its state, and then tests as unset.
class LuaValue {
public:
    LuaValue() = default;
    explicit LuaValue(Ref<LuaReference> reference) : _reference(std::move(reference)) {}

    explicit operator bool() const;
    /// The same Lua value.
    bool operator==(const LuaValue& other) const;
    /// Converted as a call's result is.
    template <class T>
    T To() const
    {
        T value{};
        Convert(ValueTypeOf<T>(), &value);
        return value;
    }
    const Ref<LuaReference>& Reference() const { return _reference; }

protected:
    void Convert(const ValueType& type, void* value) const;

    Ref<LuaReference> _reference;
};

class LuaFunction : public LuaValue {
public:
    using LuaValue::LuaValue;

    /// Calls it protected, and converts its first result: nil gives false, an empty string or a null handle, and is an
    /// error for a number. Throws LuaError, also when the handle is unset. `nullptr` passes nil.
    template <class Result = void, class... Arguments>
    Result Call(Arguments&&... arguments) const
    {
        return CallStored<Result, Detail::Stored<Arguments>...>(Detail::Stored<Arguments>(arguments)...);
    }
    void CallUntyped(std::span<const ValueView> arguments, const ValueType* resultType, void* result) const;

private:
    template <class Result, class... Values>
    Result CallStored(const Values&... values) const
    {
        const ValueView views[] = {{&ValueTypeOf<Values>(), &values}..., {}};
        if constexpr (std::is_void_v<Result>) {
            CallUntyped({views, sizeof...(values)}, nullptr, nullptr);
        } else {
            Result result{};
            CallUntyped({views, sizeof...(values)}, &ValueTypeOf<Result>(), &result);
            return result;
        }
    }
};

/// Reads and writes go through metamethods, and throw LuaError as a call does.
class LuaTable : public LuaValue {
public:
    using LuaValue::LuaValue;

    template <class T>
    T Get(const Any& key) const
    {
        T value{};
        Read(key, ValueTypeOf<T>(), &value);
        return value;
    }
    /// Unset when the field is not a function.
    LuaFunction GetFunction(std::string_view key) const;
    void Set(const Any& key, const Any& value) const;
    /// As `#table`.
    int Length() const;

private:
    void Read(const Any& key, const ValueType& type, void* value) const;
};

} // namespace Engine
