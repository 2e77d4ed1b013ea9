/*
 * Gives each listed spawner its position, counted from 1, as its ID when the group is created; an
 * empty entry is logged and still uses up its number.
 */
#include "battle/world/spawning/UnitSpawnerGroup.h"

#include "battle/world/spawning/UnitSpawner.h"

namespace Kestrix {

ENGINE_TYPE(UnitSpawnerGroup, Engine::Component);

void UnitSpawnerGroup::Describe(Engine::Type<UnitSpawnerGroup>& type)
{
    type.Field("Spawners", &UnitSpawnerGroup::Spawners);
}

void UnitSpawnerGroup::OnCreate()
{
    for (int i = 0; i < Spawners.Count(); ++i) {
        if (Spawners[i])
            Spawners[i]->ID = i + 1;
        else
            Engine::Log::Warning(Engine::Strings::Format("{0} - spawner {1} is missing", Name(), i + 1));
    }
}

} // namespace Kestrix
