#pragma once

#include "engine/core/Object.h"

#include <functional>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace Engine {

/// The untyped part of Ref<T>. A handle is null, live, or destroyed.
class Handle {
public:
    constexpr Handle() = default;
    explicit Handle(Object* object) : _object(object) { Retain(); }
    Handle(const Handle& other) : Handle(other._object) {}
    Handle(Handle&& other) noexcept : _object(std::exchange(other._object, nullptr)) {}
    Handle& operator=(Handle other) noexcept
    {
        std::swap(_object, other._object);
        return *this;
    }
    ~Handle()
    {
        if (_object && (--_object->_handles <= _object->_heldByParts || _object->_watched))
            _object->LostAHandle();
    }

    /// True only for a live object: null and destroyed both test as absent.
    explicit operator bool() const { return _object && !_object->_destroyed; }
    /// False for a destroyed object.
    bool IsNull() const { return !_object; }
    Object* Untyped() const { return _object; }

    /// Identity: a destroyed object equals itself and never a null handle.
    friend bool operator==(const Handle& a, const Handle& b) { return a._object == b._object; }
    friend bool operator==(const Handle& a, const Object* b) { return a._object == b; }
    /// Say which is meant: `!handle` or `handle.IsNull()`.
    friend bool operator==(const Handle&, std::nullptr_t) = delete;

protected:
    [[noreturn]] static void ThrowNull(const std::type_info& type);
    /// A constructor that asked for its own type, or what it can hold, got a base's answer.
    void ForgetType() const
    {
        _object->_type = nullptr;
        _object->_classified = false;
        _object->_watched = true;
    }

private:
    void Retain()
    {
        if (_object)
            ++_object->_handles;
    }

    Object* _object = nullptr;
};

/// A counted handle. T may be incomplete where the handle is only stored, and may be an interface of the object.
template <class T>
class Ref : public Handle {
public:
    constexpr Ref() = default;
    constexpr Ref(std::nullptr_t) {}
    Ref(T* object) : Handle(AsObject(object)) {}
    template <class U, std::enable_if_t<std::is_convertible_v<U*, T*>, int> = 0>
    Ref(U& object) : Ref(static_cast<T*>(&object))
    {}
    template <class U, std::enable_if_t<!std::is_same_v<U, T> && std::is_convertible_v<U*, T*>, int> = 0>
    Ref(const Ref<U>& other) : Handle(other)
    {}

    /// Null only for a null handle.
    T* Get() const
    {
        if constexpr (std::is_base_of_v<Object, T>)
            return static_cast<T*>(Untyped());
        else
            return dynamic_cast<T*>(Untyped());
    }
    /// Throws on a null handle. A destroyed object's plain fields stay usable.
    T* operator->() const
    {
        if (IsNull())
            ThrowNull(typeid(T));
        return Get();
    }
    T& operator*() const { return *operator->(); }

private:
    template <class U, class... Arguments>
    friend Ref<U> New(Arguments&&...);

    static Object* AsObject(T* object)
    {
        if constexpr (std::is_base_of_v<Object, T>)
            return object;
        else
            return dynamic_cast<Object*>(object);
    }
};

template <class T, class... Arguments>
Ref<T> New(Arguments&&... arguments)
{
    Ref<T> made(new T(std::forward<Arguments>(arguments)...));
    made.ForgetType();
    return made;
}

/// Destroys at the end of this frame, or of the frame in which `delay` game seconds have passed. Absent: nothing.
void Destroy(const Handle& object, float delay = 0);
/// Runs the callbacks at once. The memory stays valid until the frame ends. Absent: nothing.
void DestroyNow(const Handle& object);
inline void Destroy(Object& object, float delay = 0)
{
    Destroy(Handle(&object), delay);
}
inline void DestroyNow(Object& object)
{
    DestroyNow(Handle(&object));
}

} // namespace Engine

using Engine::New;
using Engine::Ref;

template <class T>
struct std::hash<Ref<T>> {
    std::size_t operator()(const Ref<T>& handle) const { return std::hash<void*>()(handle.Untyped()); }
};
