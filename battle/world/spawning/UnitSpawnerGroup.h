/*
 * Declares a component that holds a list of spawners and writes their IDs on creation.
 */
#pragma once

#include "engine/Engine.h"

namespace Kestrix {

class UnitSpawner;

/// Numbers its spawners from 1.
class UnitSpawnerGroup : public Engine::Component {
public:
    static void Describe(Engine::Type<UnitSpawnerGroup>& type);

    List<Ref<UnitSpawner>> Spawners;

private:
    void OnCreate() override;
};

} // namespace Kestrix
