/*
 * Searches a transform tree by name and sets layers down through it. Both GetBindPoint forms end
 * in the same search; the enumeration form first turns its member into text through EnumHelper.
 */
#include "foundation/utilities/GameObjectUtil.h"

#include "engine/Engine.h"
#include "foundation/utilities/EnumHelper.h"

// GetBindPoint depends on these names at run time. A member left out of the list would be searched
// for by its number, such as "1000" for EffectTarget.
ENGINE_ENUM(BindPointE, None, H_World_01, H_World_02, H_World_03, effect_hand_L, WeaponLeft2, WeaponRight, ShoulderLeft,
            effect_ShoulderLeft, ShoulderLeftNub, ShoulderRight, effect_ShoulderRight, ShoulderRightNub, effect_Spine,
            WeaponBack, effect_Foot_R, effect_head, effect_Neck, effect_chest, effect_Weapon, effect_hand_R,
            Bip001HeadNub, effect_hit, EffectTarget, EffectWorldPos);

using Engine::SceneObject;
using Engine::Transform;

namespace GameObjectUtil {

Ref<SceneObject> GetGameObjectByName(Ref<SceneObject> obj, std::string_view name)
{
    return obj ? GetGameObjectByNameSub(obj->GetTransform(), name) : nullptr;
}

Ref<SceneObject> GetGameObjectByNameSub(Transform& transform, std::string_view name)
{
    if (transform.Name() == name)
        return transform.Owner();
    // A child's whole subtree is searched before its next sibling, so a deep match under the first
    // child wins over a direct match further along.
    for (Transform* child = transform.FirstChild(); child; child = child->NextSibling())
        if (Ref<SceneObject> found = GetGameObjectByNameSub(*child, name))
            return found;
    return nullptr;
}

Ref<Transform> GetBindPoint(Ref<SceneObject> obj, std::string_view name)
{
    // "self" is tested before any search, so a child of that name cannot be reached here.
    const Ref<SceneObject> found = name == "self" ? obj : GetGameObjectByName(obj, name);
    return found ? &found->GetTransform() : nullptr;
}

Ref<Transform> GetBindPoint(Ref<SceneObject> obj, BindPointE name)
{
    // Without this test, None would start a search for an object called "None".
    return name == BindPointE::None ? nullptr : GetBindPoint(std::move(obj), EnumHelper::GetName(name));
}

void SetLayer(Ref<SceneObject> go, int layer, bool recusively, bool force)
{
    if (!go)
        return;
    go->SetLayer(layer);
    if (!recusively)
        return;
    for (Transform* child = go->GetTransform().FirstChild(); child; child = child->NextSibling())
        SetLayer(child->Owner(), layer, recusively, force);
}

} // namespace GameObjectUtil
