#pragma once

#include "engine/core/Ref.h"

#include <algorithm>
#include <deque>
#include <initializer_list>
#include <vector>

namespace Engine {

[[noreturn]] void ThrowOutOfRange(int index, int count);

struct ValueType;

/// The contents that the copies of a list, dictionary or event share, as an object of their own.
class SharedContents : public Object {
public:
    using Visit = void (*)(void* context, const ValueType& type, const void* value);

    /// Calls `visit` with each key, once for each copy that a map stores, and with each element, as `shape` types them.
    virtual void Walk(Visit visit, void* context) const = 0;

    /// The list or dictionary type that holds them, once the engine has walked them as such. Their own type cannot
    /// tell, since the element type need not be describable where the list is only used.
    const ValueType* shape = nullptr;
};

namespace Detail {
const ValueType& ElementOf(const ValueType& container);
const ValueType& KeyOf(const ValueType& container);
} // namespace Detail

/// Walks shared contents for SharedContents::Walk; a dictionary's is beside it. Events' are not walked.
template <class Contents>
void WalkItems(const Contents&, const ValueType&, SharedContents::Visit, void*)
{}
template <class T>
void WalkItems(const std::vector<T>& items, const ValueType& shape, SharedContents::Visit visit, void* context)
{
    const ValueType& element = Detail::ElementOf(shape);
    for (const T& item : items)
        visit(context, element, &item);
}

/// Contents that every copy shares, made on first use.
template <class Contents>
class Shared {
public:
    Shared() = default;
    Shared(const Shared& other) : _cell(other.Ensure()) {}
    Shared& operator=(const Shared& other)
    {
        _cell = other.Ensure();
        return *this;
    }
    Shared(Shared&&) noexcept = default;
    Shared& operator=(Shared&&) noexcept = default;

    /// The same contents, not equal ones.
    friend bool operator==(const Shared& a, const Shared& b) { return a.Ensure() == b.Ensure(); }
    Object& Identity() const { return *Ensure().Untyped(); }
    /// Null until the contents are first used.
    Object* PeekIdentity() const { return _cell.Untyped(); }

protected:
    Contents& Get() const { return static_cast<Cell*>(Ensure().Untyped())->contents; }
    Contents* Peek() const { return _cell.IsNull() ? nullptr : &static_cast<Cell*>(_cell.Untyped())->contents; }

private:
    struct Cell : SharedContents {
        void Walk(Visit visit, void* context) const override
        {
            if (shape)
                WalkItems(contents, *shape, visit, context); // Found by the type of the contents.
        }

        Contents contents;
    };

    const Handle& Ensure() const
    {
        if (_cell.IsNull())
            _cell = Handle(new Cell);
        return _cell;
    }

    mutable Handle _cell;
};

/// std::vector<bool> has no addressable elements.
template <class T>
using ListItems = std::conditional_t<std::is_same_v<T, bool>, std::deque<bool>, std::vector<T>>;

/// A list that scripts see live. COPIES SHARE THE ELEMENTS: use Clone() or Snapshot() for a copy of your own, and
/// assign `{}` to leave the old list to whoever holds it. Indexes are checked.
template <class T>
class List : public Shared<ListItems<T>> {
public:
    /// Walks by index and yields copies, so the loop's body may change the list.
    struct Iterator {
        const List* list;
        int index;
        T operator*() const { return (*list)[index]; }
        void operator++() { ++index; }
        bool operator!=(std::nullptr_t) const { return index < list->Count(); }
    };

    List() = default;
    List(std::initializer_list<T> items) { Items().assign(items); }
    explicit List(ListItems<T> items) { Items() = std::move(items); }

    int Count() const { return this->Peek() ? static_cast<int>(this->Peek()->size()) : 0; }
    bool IsEmpty() const { return Count() == 0; }
    bool HasIndex(int index) const { return index >= 0 && index < Count(); }
    T& operator[](int index) const { return Items()[Checked(index, Count())]; }
    /// For the standard algorithms. Nothing may re-enter while you hold its iterators.
    ListItems<T>& Items() const { return this->Get(); }
    ListItems<T> Snapshot() const { return this->Peek() ? *this->Peek() : ListItems<T>(); }
    List Clone() const { return List(Snapshot()); }

    void Add(T item) { Items().push_back(std::move(item)); }
    void Insert(int index, T item) { Items().insert(Items().begin() + Checked(index, Count() + 1), std::move(item)); }
    void RemoveAt(int index) { Items().erase(Items().begin() + Checked(index, Count())); }
    /// Removes the first equal element.
    bool Remove(const T& item)
    {
        const int index = IndexOf(item);
        if (index >= 0)
            RemoveAt(index);
        return index >= 0;
    }
    template <class Predicate>
    int RemoveIf(Predicate predicate)
    {
        return IsEmpty() ? 0 : static_cast<int>(std::erase_if(Items(), predicate));
    }
    void Clear()
    {
        if (this->Peek())
            this->Peek()->clear();
    }
    /// -1 when absent.
    int IndexOf(const T& item) const
    {
        for (int i = 0, count = Count(); i < count; ++i)
            if ((*this->Peek())[i] == item)
                return i;
        return -1;
    }
    bool Contains(const T& item) const { return IndexOf(item) >= 0; }

    Iterator begin() const { return {this, 0}; }
    std::nullptr_t end() const { return nullptr; }

private:
    int Checked(int index, int limit) const
    {
        if (index < 0 || index >= limit)
            ThrowOutOfRange(index, Count());
        return index;
    }
};

} // namespace Engine

using Engine::List;
