#pragma once

#include "engine/core/Log.h"
#include "engine/core/Reset.h"

/// A stack of reusable plain objects. T derives from Engine::Object, or is a List, whose copies share one identity.
template <class T>
class NewObjectPool {
public:
    using Element = Engine::Detail::Stored<T>;
    using Action = std::function<void(Element&)>;

    explicit NewObjectPool(Action actionOnGet = {}, Action actionOnRelease = {})
        : _actionOnGet(std::move(actionOnGet)), _actionOnRelease(std::move(actionOnRelease))
    {}

    int CountAll() const { return _countAll; }
    int CountInactive() const { return static_cast<int>(_stack.size()); }
    int CountActive() const { return CountAll() - CountInactive(); }

    Element Get()
    {
        Element element = _stack.empty() ? Create() : Pop();
        if (_actionOnGet)
            _actionOnGet(element);
        return element;
    }

    /// Releasing the same element twice in a row is an error, and keeps it once.
    void Release(Element element)
    {
        const bool repeated = !_stack.empty() && _stack.back() == element;
        if (repeated)
            Engine::Log::Error("Internal error. Trying to destroy object that is already released to pool.");
        if (_actionOnRelease)
            _actionOnRelease(element);
        if (!repeated)
            _stack.push_back(std::move(element));
    }

    void Reset()
    {
        _stack.clear();
        _countAll = 0;
    }

private:
    Element Create()
    {
        ++_countAll;
        if constexpr (std::is_same_v<Element, T>)
            return T();
        else
            return New<T>();
    }
    Element Pop()
    {
        Element element = std::move(_stack.back());
        _stack.pop_back();
        return element;
    }

    std::vector<Element> _stack;
    Action _actionOnGet;
    Action _actionOnRelease;
    int _countAll = 0;
};

/// The one pool of T. An object comes back as it was released.
template <class T>
class Pool {
public:
    static Ref<T> Get() { return ObjectPool().Get(); }
    static void Release(Ref<T> element) { ObjectPool().Release(std::move(element)); }

private:
    static NewObjectPool<T>& ObjectPool()
    {
        static NewObjectPool<T> objectPool;
        static const Engine::ResetHook reset([] { objectPool.Reset(); });
        return objectPool;
    }
};
