#pragma once

#include "engine/core/List.h"

#include <unordered_map>

namespace Engine {

/// A map that keeps insertion order; overwriting keeps the place. A plain value: copies are independent.
template <class Key, class Value>
class OrderedMap {
public:
    using Entry = std::pair<Key, Value>;
    /// Each key is stored in its entry and in the index.
    static constexpr int KeyCopies = 2;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<Entry> entries)
    {
        for (const Entry& entry : entries)
            (*this)[entry.first] = entry.second;
    }

    int Count() const { return static_cast<int>(_entries.size()); }
    bool IsEmpty() const { return _entries.empty(); }
    bool Contains(const Key& key) const { return _places.contains(key); }
    /// Null when absent. The pointer lasts until the map changes.
    Value* Find(const Key& key)
    {
        const auto place = _places.find(key);
        return place == _places.end() ? nullptr : &_entries[place->second].second;
    }
    const Value* Find(const Key& key) const { return const_cast<OrderedMap*>(this)->Find(key); }
    /// Appends a default value when the key is new.
    Value& operator[](const Key& key)
    {
        const auto [place, added] = _places.try_emplace(key, _entries.size());
        if (added)
            _entries.emplace_back(place->first, Value());
        return _entries[place->second].second;
    }
    /// Linear in the number of later entries.
    bool Remove(const Key& key)
    {
        const auto place = _places.find(key);
        if (place == _places.end())
            return false;
        const std::size_t index = place->second;
        _places.erase(place);
        _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(index));
        for (std::size_t i = index; i < _entries.size(); ++i)
            _places[_entries[i].first] = i;
        return true;
    }
    void Clear()
    {
        _entries.clear();
        _places.clear();
    }

    Entry& At(int index)
    {
        if (index < 0 || index >= Count())
            ThrowOutOfRange(index, Count());
        return _entries[static_cast<std::size_t>(index)];
    }
    auto begin() { return _entries.begin(); }
    auto end() { return _entries.end(); }
    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }

private:
    std::vector<Entry> _entries;
    std::unordered_map<Key, std::size_t> _places;
};

template <class Key, class Value>
void WalkItems(OrderedMap<Key, Value>& map, const ValueType* shape, ValueVisitor& visitor)
{
    const ValueType* key = shape ? &Detail::KeyOf(*shape) : nullptr;
    const ValueType* element = shape ? &Detail::ElementOf(*shape) : nullptr;
    for (auto& [entryKey, entryValue] : map) {
        for (int copy = 0; copy < OrderedMap<Key, Value>::KeyCopies; ++copy)
            Detail::VisitItem(const_cast<Key&>(entryKey), key, visitor);
        Detail::VisitItem(entryValue, element, visitor);
    }
}
template <class Key, class Value>
inline constexpr bool MayHoldHandles<OrderedMap<Key, Value>> = !Detail::PlainItem<Key> || !Detail::PlainItem<Value>;

/// An ordered map that scripts see live. As with List, copies share the entries.
template <class Key, class Value>
class Dictionary : public Shared<OrderedMap<Key, Value>> {
public:
    /// Nothing may re-enter while you hold its iterators: walk a copy of it then.
    OrderedMap<Key, Value>& Entries() const { return this->Get(); }

    int Count() const { return this->Peek() ? this->Peek()->Count() : 0; }
    bool IsEmpty() const { return Count() == 0; }
    bool Contains(const Key& key) const { return Find(key) != nullptr; }
    Value* Find(const Key& key) const { return this->Peek() ? this->Peek()->Find(key) : nullptr; }
    Value& operator[](const Key& key) const { return Entries()[key]; }
    bool Remove(const Key& key) { return this->Peek() && this->Peek()->Remove(key); }
    void Clear()
    {
        if (this->Peek())
            this->Peek()->Clear();
    }
    auto begin() const { return Entries().begin(); }
    auto end() const { return Entries().end(); }
};

} // namespace Engine

using Engine::Dictionary;
