#pragma once

#include "engine/core/Ref.h"

#include <string>
#include <string_view>

// How an argument or a result of a given C++ type travels through a call whose types have been erased.
namespace Engine::Detail {

template <class T>
constexpr bool IsCounted()
{
    if constexpr (std::is_class_v<T>)
        return std::is_base_of_v<Object, T>;
    else
        return false;
}

template <class T>
struct Storage {
    using Type = std::conditional_t<IsCounted<T>(), Ref<T>, T>;
};
template <class T>
struct Storage<T*> {
    using Type = Ref<T>;
};
template <>
struct Storage<std::string_view> {
    using Type = std::string;
};
template <>
struct Storage<const char*> {
    using Type = std::string;
};
template <>
struct Storage<char*> {
    using Type = std::string;
};

/// Objects travel as handles, texts as strings, the rest as themselves.
template <class T>
using Stored = typename Storage<std::decay_t<T>>::Type;

template <class Parameter>
decltype(auto) Unstore(void* value)
{
    auto& stored = *static_cast<Stored<Parameter>*>(value);
    if constexpr (IsCounted<std::decay_t<Parameter>>())
        return *stored;
    else if constexpr (std::is_pointer_v<Parameter>)
        return stored.Get();
    else
        return (stored);
}

/// Calls `function` with erased arguments. `result` points at a Stored<Result>, or is null to drop it.
template <class Result, class... Parameters, class Function, std::size_t... Index>
void CallErased(Function&& function, [[maybe_unused]] void* result, [[maybe_unused]] void* const* arguments,
                std::index_sequence<Index...>)
{
    if constexpr (std::is_void_v<Result>) {
        std::invoke(function, Unstore<Parameters>(arguments[Index])...);
    } else {
        Stored<Result> value(std::invoke(function, Unstore<Parameters>(arguments[Index])...));
        if (result)
            *static_cast<Stored<Result>*>(result) = std::move(value);
    }
}

} // namespace Engine::Detail
