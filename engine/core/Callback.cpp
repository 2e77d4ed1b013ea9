#include "engine/core/Callback.h"

namespace Engine {

// The list of listeners is never changed in place: a raise in progress goes on with the one that it began with.

void EventBase::Clear()
{
    if (Peek())
        Get() = {};
}

void EventBase::AddUntyped(const CallbackBase& listener)
{
    if (!listener)
        return;
    List<CallbackBase> listeners = Get().Clone();
    listeners.RemoveIf([](const CallbackBase& old) { return !old; });
    listeners.Add(listener);
    Get() = std::move(listeners);
}

void EventBase::RemoveUntyped(const CallbackBase& listener)
{
    for (int i = Count() - 1; i >= 0; --i) {
        if (Get()[i] == listener) {
            List<CallbackBase> listeners = Get().Clone();
            listeners.RemoveAt(i);
            Get() = std::move(listeners);
            return;
        }
    }
}

void EventBase::RaiseUntyped(void* const* arguments) const
{
    if (Count() == 0)
        return;
    const List<CallbackBase> listeners = Get();
    for (const CallbackBase& listener : listeners.Items())
        if (listener)
            listener.body->Invoke(nullptr, arguments);
}

} // namespace Engine
