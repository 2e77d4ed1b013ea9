#pragma once

#include "foundation/pools/ListPool.h"

namespace Kestrix {

/// A list borrowed from the pool for one scope, so that it allocates nothing once the pool is warm. Made from another
/// list it is a snapshot, safe to walk while scripts change the original.
template <class T>
class ScratchList {
public:
    ScratchList() = default;
    explicit ScratchList(const List<T>& original)
    {
        if (!original.IsEmpty())
            Items() = original.Items();
    }
    ScratchList(const ScratchList&) = delete;
    ~ScratchList()
    {
        if (_borrowed)
            ListPool<T>::Release(std::move(_list));
    }

    std::vector<T>& Items()
    {
        if (!std::exchange(_borrowed, true))
            _list = ListPool<T>::Get();
        return _list.Items();
    }
    auto begin() const { return _list.begin(); }
    auto end() const { return _list.end(); }

private:
    List<T> _list;
    bool _borrowed = false;
};

} // namespace Kestrix
