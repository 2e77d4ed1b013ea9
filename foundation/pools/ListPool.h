/*
 * Keeps one static pool for each element type. The pool's release action empties a list before
 * storing it, so a holder's other copies are emptied too.
 */
#pragma once

#include "foundation/pools/NewObjectPool.h"

/// The one pool of empty lists of T.
template <class T>
class ListPool {
public:
    static List<T> Get() { return Lists().Get(); }
    static void Release(List<T> list) { Lists().Release(std::move(list)); }
    static void Clear(List<T>& list) { list.Clear(); }

private:
    static NewObjectPool<List<T>>& Lists()
    {
        static NewObjectPool<List<T>> listPool({}, &Clear);
        static const Engine::ResetHook reset([] { listPool.Reset(); });
        return listPool;
    }
};
