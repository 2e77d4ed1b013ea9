#pragma once

#include "engine/core/Ref.h"

#include <algorithm>
#include <deque>
#include <initializer_list>
#include <string>
#include <type_traits>
#include <vector>

namespace Engine {

[[noreturn]] void ThrowOutOfRange(int index, int count);

struct CallbackBase;
struct ValueType;

/// Is told of each value that an object holds, one kind at a time. Value goes through records, optionals, arrays and
/// what an `Any` holds, which is the one walk of a value that the collector and shared contents share; each visitor
/// says what to do with a handle, with the contents of a list or dictionary, and with what calls.
class ValueVisitor {
public:
    void Value(const ValueType& type, void* value);
    void Reference(Handle& handle) { OnHandle(handle); }
    /// What a list, dictionary or event shares, once made; `shape` is its list or dictionary type, where known.
    void Contents(Object* contents, const ValueType* shape)
    {
        if (contents)
            OnContents(*contents, shape);
    }

protected:
    ~ValueVisitor() = default;
    virtual void OnHandle(Handle& handle) = 0;
    virtual void OnContents(Object& contents, const ValueType* shape) = 0;
    /// A callback, an event, a Lua reference or a sequence. Nobody sees into them.
    virtual void OnCalls(const ValueType& /*type*/, void* /*value*/) {}
};

/// The contents that the copies of a list, dictionary or event share, as an object of their own.
class SharedContents : public Object {
public:
    /// Tells `visitor` of each key, once for each copy that a map stores, and of each element.
    virtual void Walk(ValueVisitor& visitor) = 0;
    /// Lets go of every item.
    virtual void Empty() = 0;

    /// The list or dictionary type that holds them, once the engine has met them as such: what records they hold can be
    /// walked only then, since the element type need not be describable where the list is only used. Handles, lists
    /// and `Any` values they report always.
    const ValueType* shape = nullptr;
};

namespace Detail {
const ValueType& ElementOf(const ValueType& container);
const ValueType& KeyOf(const ValueType& container);

/// What cannot hold a handle: numbers, enumerations, strings and plain records of them.
template <class T>
inline constexpr bool
    PlainItem = (std::is_trivially_copyable_v<T> && !std::is_pointer_v<T>) || std::is_same_v<T, std::string>;

/// Tells of an item by its C++ type, else by `type`, which may be null. A record that is no handle is walked only with
/// its type.
template <class T>
void VisitItem(T& item, const ValueType* type, ValueVisitor& visitor)
{
    if constexpr (std::is_base_of_v<Handle, T>)
        visitor.Reference(item);
    else if constexpr (requires { item.PeekIdentity(); })
        visitor.Contents(item.PeekIdentity(), nullptr);
    else if constexpr (requires {
                           item.GetType();
                           item.Data();
                       }) {
        if (item.GetType())
            visitor.Value(*item.GetType(), item.Data());
    } else if constexpr (!PlainItem<T>) {
        if (type)
            visitor.Value(*type, &item);
    }
}
} // namespace Detail

/// Walks shared contents for SharedContents::Walk; a dictionary's is beside it. Events' are not walked.
template <class Contents>
void WalkItems(Contents&, const ValueType*, ValueVisitor&)
{}
template <class T>
void WalkItems(std::vector<T>& items, const ValueType* shape, ValueVisitor& visitor)
{
    const ValueType* element = shape ? &Detail::ElementOf(*shape) : nullptr;
    for (T& item : items)
        Detail::VisitItem(item, element, visitor);
}
template <class Contents>
inline constexpr bool MayHoldHandles = false;
template <class T>
inline constexpr bool MayHoldHandles<std::vector<T>> = !Detail::PlainItem<T> && !std::is_base_of_v<CallbackBase, T>;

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
        void Walk(ValueVisitor& visitor) override
        {
            WalkItems(contents, shape, visitor); // Found by the type of the contents.
        }
        void Empty() override
        {
            Contents emptied;
            std::swap(emptied, contents);
        }
        bool MayHoldACycle() const override { return MayHoldHandles<Contents>; }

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
