/*
 * Keeps the player's abilities in a list with one selected index, and turns number keys and calls
 * into selections and launches. The static functions work on the single instance that OnCreate
 * registers, and the queries give empty or default answers while there is none. Clones from
 * Ability_DB enter through SetupAbility or AddAbility and are let go when they are replaced or the
 * manager is destroyed. A launch by index asks IsReady first, then picks a point and activates the
 * ability.
 */
#include "battle/combat/abilities/AbilityManager.h"

#include "battle/combat/abilities/Ability_DB.h"
#include "battle/combat/support/Definitions.h"
#include "battle/combat/support/NearbyColliders.h"
#include "battle/core/control/GameControl.h"
#include "battle/core/player/UnitPlayer.h"
#include "battle/world/camera/CameraControl.h"
#include "engine/device/Input.h"
#include "engine/graphics/Camera.h"

namespace Kestrix {

namespace {

using Engine::Key;

const Engine::ResetHook reset([] { AbilityManager::instance = nullptr; });

constexpr std::array SelectionKeys{Key::Digit1, Key::Digit2, Key::Digit3, Key::Digit4, Key::Digit5,
                                   Key::Digit6, Key::Digit7, Key::Digit8, Key::Digit9, Key::Digit0};

// These types need a point in the world. Every other type is launched at the player's own
// position.
bool IsAimedByPointer(const Ability& ability)
{
    return ability.type == _AbilityType::AOE || ability.type == _AbilityType::Shoot ||
           (ability.type == _AbilityType::Movement && ability.moveType == _MoveType::Teleport);
}

// Empty without a main camera or when the ray hits nothing. LaunchAbility then falls back to the
// player's position.
std::optional<Engine::RaycastHit> HitUnderPointer()
{
    const Ref<Engine::Camera> camera = CameraControl::GetMainCamera();
    if (!camera)
        return std::nullopt;
    return Engine::Physics::Raycast(camera->ScreenPointToRay(Engine::Input::MousePosition()), Engine::Math::Infinity,
                                    DefaultQueryMask);
}

} // namespace

ENGINE_TYPE(AbilityManager, Engine::Component);

void AbilityManager::Describe(Engine::Type<AbilityManager>& type)
{
    type.Holds(&AbilityManager::abilityList);
}

void AbilityManager::OnCreate()
{
    // A second manager removes itself and leaves the registered one in place.
    if (instance)
        Engine::Destroy(*this);
    else
        instance = this;
}

void AbilityManager::OnFrame()
{
    // While abilities are disabled, cooldowns and running delays stand still too, because they
    // advance only through Update below.
    if (!GameControl::GetInstance() || !GameControl::EnableAbility())
        return;
    for (const Ref<Ability>& ability : abilityList)
        ability->Update();
    // Key 1 selects index 0 and key 0 selects index 9. Select ignores keys beyond the end of the
    // list.
    for (int index = 0; index < std::ssize(SelectionKeys); ++index)
        if (Engine::Input::KeyPressed(SelectionKeys[index]))
            Select(index);
}

void AbilityManager::OnDestroy()
{
    LetGo(abilityList);
}

void AbilityManager::LetGo(const List<Ref<Ability>>& abilities)
{
    for (const Ref<Ability>& ability : abilities)
        if (ability)
            ability->LetGo();
}

List<Ref<Ability>> AbilityManager::GetAbilityList()
{
    return instance ? instance->abilityList : List<Ref<Ability>>();
}

int AbilityManager::GetAbilityCount()
{
    return instance ? instance->abilityList.Count() : 0;
}

int AbilityManager::GetSelectID()
{
    return instance ? instance->selectedID : -1;
}

Ref<Ability> AbilityManager::GetSelectedAbility()
{
    return AbilityAt(-1);
}

Ref<Ability> AbilityManager::AbilityAt(int index)
{
    // With selectedID 2, an index of -1 reads entry 2. With nothing selected the index becomes
    // NoSelection, which fits no entry, so the result is null.
    if (index < 0)
        index = GetSelectID();
    return instance && instance->abilityList.HasIndex(index) ? instance->abilityList[index] : nullptr;
}

void AbilityManager::SetupAbility(const List<int>& abIDlist, bool enableAll, Ref<Unit> srcUnit)
{
    if (!instance) {
        Engine::Log::Warning("No AbilityManager in the scene, Abilities has been disabled");
        return;
    }
    // This has to come before the list is replaced, since afterwards the old abilities can no
    // longer be reached from here.
    LetGo(instance->abilityList);
    if (enableAll) {
        instance->abilityList = Ability_DB::CloneAll(srcUnit);
    } else {
        instance->abilityList = {};
        for (const int id : abIDlist) {
            // Unknown ids are skipped, so later abilities move up: with ids 5, 99 and 7 and no
            // definition for 99, ability 7 ends up at index 1.
            if (const Ref<Ability> ability = Ability_DB::CloneItem(id, srcUnit)) {
                instance->abilityList.Add(ability);
                ability->Init();
            }
        }
    }
    Select(0);
}

void AbilityManager::Select(int newID)
{
    // Choosing the current index again does nothing, so the switch event is raised only for a real
    // change of index.
    if (!instance || !instance->abilityList.HasIndex(newID) || newID == instance->selectedID)
        return;
    instance->selectedID = newID;
    Kex::SwitchAbility(GetSelectedAbility());
}

void AbilityManager::AddAbility(Ref<Unit> srcUnit, int abID, int replaceID)
{
    // The clone is made before the list is touched, so an unknown id leaves the current abilities
    // as they are.
    const Ref<Ability> ability = instance ? Ability_DB::CloneItem(abID, std::move(srcUnit)) : nullptr;
    if (!ability)
        return;
    List<Ref<Ability>>& abilities = instance->abilityList;
    int index = replaceID < 0 ? -1 : Definitions::IndexOf(abilities, replaceID);
    if (index < 0) {
        index = abilities.Count();
        abilities.Add(ability);
    } else {
        LetGo({abilities[index]});
        abilities[index] = ability;
    }
    ability->Init();
    // The event carries -1 when no replacement was asked for. Otherwise it carries the index used,
    // which is the new last one if replaceID was not found.
    Kex::NewAbility(ability, replaceID < 0 ? -1 : index);
    Select(index);
}

std::string AbilityManager::IsAbilityReady(int index)
{
    const Ref<Ability> ability = AbilityAt(index);
    // An empty string means ready; any other text is the reason for the refusal.
    return ability ? ability->IsReady() : "Invalid ability";
}

void AbilityManager::LaunchAbility(int index)
{
    const Ref<Ability> ability = AbilityAt(index);
    if (!ability)
        return;
    if (const std::string refusal = ability->IsReady(); !refusal.empty())
        Kex::AbilityActivationFailFail(refusal);
    else
        LaunchAbility(ability, false);
}

void AbilityManager::LaunchAbility(Ref<Ability> ability, bool)
{
    if (!ability)
        return;
    // A pointer hit passes a point and no unit, while the fallback passes the player as the unit
    // as well. With neither a hit nor a player, nothing is launched and nothing is paid.
    if (const auto hit = IsAimedByPointer(*ability) ? HitUnderPointer() : std::nullopt)
        ability->Activate(hit->point, true, nullptr);
    else if (const Ref<UnitPlayer> player = GameControl::GetPlayer())
        ability->Activate(player->Position(), true, player);
}

void AbilityManager::TriggerAbility(Ref<Unit> srcUnit, int ID)
{
    if (!instance)
        return;
    const Ref<Ability> ability = Ability_DB::CloneItem(ID, std::move(srcUnit));
    // IsReady is not asked here, so neither cooldown nor energy can hold back a triggered ability.
    LaunchAbility(ability, false);
    LetGo({ability});
}

} // namespace Kestrix
