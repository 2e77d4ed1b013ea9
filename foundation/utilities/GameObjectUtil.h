#pragma once

#include "engine/scene/SceneObject.h"

/// The attachment points of unit models. A member's name is the child object's name.
enum class BindPointE {
    None = 0,
    H_World_01,
    H_World_02,
    H_World_03,
    effect_hand_L,
    WeaponLeft2,
    WeaponRight,
    ShoulderLeft,
    effect_ShoulderLeft,
    ShoulderLeftNub,
    ShoulderRight,
    effect_ShoulderRight,
    ShoulderRightNub,
    effect_Spine,
    WeaponBack,
    effect_Foot_R,
    effect_head,
    effect_Neck,
    effect_chest,
    effect_Weapon,
    effect_hand_R,
    Bip001HeadNub,
    effect_hit,
    EffectTarget = 1000,
    EffectWorldPos = 2000,
};

/// Searches go depth first from the object itself, inactive ones included, and give null when nothing is found.
namespace GameObjectUtil {

Ref<Engine::SceneObject> GetGameObjectByName(Ref<Engine::SceneObject> obj, std::string_view name);
Ref<Engine::SceneObject> GetGameObjectByNameSub(Engine::Transform& transform, std::string_view name);
/// "self" is the object's own transform.
Ref<Engine::Transform> GetBindPoint(Ref<Engine::SceneObject> obj, std::string_view name);
Ref<Engine::Transform> GetBindPoint(Ref<Engine::SceneObject> obj, BindPointE name);
/// `force` changes nothing.
void SetLayer(Ref<Engine::SceneObject> go, int layer, bool recusively, bool force = false);

} // namespace GameObjectUtil
