#pragma once

#include "engine/core/Reset.h"
#include "engine/scene/Scenes.h"

/// Base of a component T of which there is one, on an object named "Singleton_" and T's name. Register T with
/// Engine::Component as its base.
template <class T>
class Singleton : public Engine::Component {
public:
    /// Adopts the only T of the loaded scenes. Otherwise it destroys them all and makes one that survives scene loads.
    static Ref<T> Instance()
    {
        static const Engine::ResetHook reset([] { s_Instance = nullptr; });
        if (!s_Instance)
            s_Instance = AdoptOrCreate();
        return s_Instance;
    }
    static Ref<T> GetInstance() { return Instance(); }

    virtual void Destory()
    {
        if (s_Instance)
            Engine::Destroy(s_Instance->Owner());
        s_Instance = nullptr;
    }

private:
    static Ref<T> AdoptOrCreate()
    {
        const std::string name = "Singleton_" + std::string(Engine::TypeOf<T>().ShortName());
        const std::vector<Ref<T>> found = Engine::SceneObject::FindAll<T>();
        if (found.size() == 1) {
            found.front()->Owner().name = name;
            return found.front();
        }
        for (const Ref<T>& duplicate : found)
            Engine::Destroy(duplicate->Owner());

        const Ref<Engine::SceneObject> object = Engine::SceneObject::Create(name);
        Engine::Scenes::KeepAcrossLoads(*object);
        return object->AddComponent<T>();
    }

    static inline Ref<T> s_Instance;
};
