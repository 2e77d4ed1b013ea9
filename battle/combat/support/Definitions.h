#pragma once

#include "engine/Engine.h"

class ResModuleUtility;

/// What the databases of weapons, abilities, charge attacks and effects do alike.
namespace Kestrix::Definitions {

/// Of the first entry with that id; -1 when there is none.
template <class T>
int IndexOf(const List<Ref<T>>& entries, int id)
{
    for (int i = 0; i < entries.Count(); ++i)
        if (entries[i] && entries[i]->ID == id)
            return i;
    return -1;
}

template <class T>
Ref<T> Find(const List<Ref<T>>& entries, int id)
{
    const int index = IndexOf(entries, id);
    return index < 0 ? nullptr : entries[index];
}

template <class T>
List<Ref<T>> CloneEach(const List<Ref<T>>& entries)
{
    List<Ref<T>> clones;
    for (const Ref<T>& entry : entries)
        if (entry)
            clones.Add(entry->Clone());
    return clones;
}

/// Releases the templates of every definition and clone, and forgets the clones.
template <class T>
void Unload(const List<Ref<T>>& definitions, List<Ref<T>>& clones)
{
    for (const List<Ref<T>>& entries : {definitions, clones})
        for (const Ref<T>& entry : entries)
            if (entry)
                entry->Deref();
    clones.Clear();
}

/// False for none and for a blank one.
bool IsKey(const std::optional<std::string>& key);
/// Loads a template and fills its pool. Null when there is no key or it loads nothing.
Ref<Engine::SceneObject> LoadPooled(ResModuleUtility& utility, const std::optional<std::string>& key, int count);
/// Destroys the template's instances and forgets it.
void Release(Ref<Engine::SceneObject>& pooled);

} // namespace Kestrix::Definitions
