#pragma once

#include "engine/core/List.h"
#include "engine/core/types/Stored.h"

namespace Engine {

/// What a callback runs: a C++ function, an object's method, a Lua function, or a method named in a template.
class CallbackBody : public Object {
public:
    virtual void Invoke(void* result, void* const* arguments) = 0;
    virtual bool Equals(const CallbackBody& other) const { return this == &other; }
    /// False once a Lua function's state has closed.
    virtual bool IsSet() const { return true; }
};

/// The untyped part of Callback.
struct CallbackBase {
    explicit operator bool() const { return body && body->IsSet(); }
    friend bool operator==(const CallbackBase& a, const CallbackBase& b)
    {
        return a.body == b.body || (a.body && b.body && a.body->Equals(*b.body));
    }

    Ref<CallbackBody> body;
};

template <class Signature>
class Callback;

/// A function that can be stored, compared, and given by a script. Calling an unset one does nothing and gives a
/// default result. `{this, &Class::Method}` keeps the object's memory and equals another of the same pair; a lambda
/// equals only its own copies, and must capture handles, not `this`, if it can outlive its object.
template <class Result, class... Parameters>
class Callback<Result(Parameters...)> : public CallbackBase {
public:
    Callback() = default;
    Callback(std::nullptr_t) {}
    template <class Function, std::enable_if_t<!std::is_base_of_v<CallbackBase, Function> &&
                                                   std::is_invocable_r_v<Result, Function&, Parameters...>,
                                               int> = 0>
    Callback(Function function)
    {
        body = New<Body<Function>>(std::move(function));
    }
    template <class T, class Method>
    Callback(T* object, Method method) : Callback(Bound<T, Method>{object, method})
    {}

    Result operator()(Parameters... arguments) const { return Run<Detail::Stored<Parameters>...>(arguments...); }

private:
    template <class T, class Method>
    struct Bound {
        Ref<T> object;
        Method method;
        Result operator()(Parameters... arguments) const { return ((*object).*method)(arguments...); }
        bool SameAs(const Bound& other) const { return object == other.object && method == other.method; }
    };

    template <class Function>
    struct Body : CallbackBody {
        explicit Body(Function function) : function(std::move(function)) {}
        void Invoke(void* result, void* const* arguments) override
        {
            Detail::CallErased<Result, Parameters...>(function, result, arguments,
                                                      std::index_sequence_for<Parameters...>());
        }
        bool Equals(const CallbackBody& other) const override
        {
            const auto* same = dynamic_cast<const Body*>(&other);
            if constexpr (std::is_pointer_v<Function>)
                return same && function == same->function;
            else if constexpr (requires { function.SameAs(function); })
                return same && function.SameAs(same->function);
            else
                return same == this;
        }

        Function function;
    };

    template <class... Values>
    Result Run(const std::type_identity_t<Values>&... arguments) const
    {
        void* const erased[] = {const_cast<Values*>(&arguments)..., nullptr};
        if constexpr (std::is_void_v<Result>) {
            if (*this)
                body->Invoke(nullptr, erased);
        } else {
            Result result{};
            if (*this)
                body->Invoke(&result, erased);
            return result;
        }
    }
};

using Action = Callback<void()>;

/// The untyped part of Event.
class EventBase : public Shared<List<CallbackBase>> {
public:
    int Count() const { return Peek() ? Peek()->Count() : 0; }
    explicit operator bool() const { return Count() > 0; }
    void Clear();
    void AddUntyped(const CallbackBase& listener);
    void RemoveUntyped(const CallbackBase& listener);
    void RaiseUntyped(void* const* arguments) const;
    std::vector<CallbackBase> Listeners() const { return Peek() ? Peek()->Snapshot() : std::vector<CallbackBase>(); }
};

/// Listeners called in the order added. A raise calls those present when it began and allocates nothing; an
/// exception from one ends it. As with List, copies share the listeners.
template <class... Parameters>
class Event : public EventBase {
public:
    using Listener = Callback<void(Parameters...)>;

    /// Duplicates are kept; an unset callback is ignored.
    void Add(const Listener& listener) { AddUntyped(listener); }
    /// Removes the last equal listener.
    void Remove(const Listener& listener) { RemoveUntyped(listener); }

    void operator()(Parameters... arguments) const
    {
        if (*this)
            Raise<Detail::Stored<Parameters>...>(arguments...);
    }

private:
    template <class... Values>
    void Raise(const std::type_identity_t<Values>&... arguments) const
    {
        void* const erased[] = {const_cast<Values*>(&arguments)..., nullptr};
        RaiseUntyped(erased);
    }
};

} // namespace Engine
