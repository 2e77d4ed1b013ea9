#pragma once

#include "engine/Engine.h"

/// Starts a battle straight in a test scene: it brings up the services on its own object, without the start-up steps.
class GameplayTestUtil : public Engine::Component {
public:
    static void Describe(Engine::Type<GameplayTestUtil>& type);

    Ref<Engine::SceneObject> Boot; ///< Copied as "Kestrix". It should hold a resource loader and no start-up component.
    Ref<Engine::SceneObject> TestPrefab;
    int TestSection = 0;

private:
    void OnCreate() override;
    void OnStart() override;
};
