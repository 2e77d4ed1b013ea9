/*
 * Builds an override controller on top of the animator's current one and puts clips from one list
 * in place of clips from another, matched by index. AddReplacePattern and ClearRelace change only
 * the lists; the animator changes when Apply runs, which OnCreate does after looking up the
 * animator.
 */
#include "render/animation/AnimatorReplace.h"

#include "content/resources/ResModuleUtility.h"
#include "content/resources/ResourceManager.h"
#include "engine/animation/Animator.h"
#include "engine/animation/OverrideController.h"

using Engine::AnimationClip;
using Engine::ClipOverride;

ENGINE_TYPE(AnimatorReplace, Engine::Component);

void AnimatorReplace::Describe(Engine::Type<AnimatorReplace>& type)
{
    type.Field("replaceList", &AnimatorReplace::replaceList)
        .Field("targetList", &AnimatorReplace::targetList)
        .Method("Apply", &AnimatorReplace::Apply)
        .Method("AddReplacePattern", &AnimatorReplace::AddReplacePattern)
        .Method("ClearRelace", &AnimatorReplace::ClearRelace)
        .Holds(&AnimatorReplace::_anim);
}

void AnimatorReplace::OnCreate()
{
    _anim = GetComponent<Engine::Animator>();
    Apply();
}

void AnimatorReplace::Apply()
{
    if (targetList.IsEmpty() || !_anim)
        return;
    const auto controller = New<Engine::OverrideController>(_anim->Controller());
    std::vector<ClipOverride> pairs = controller->Overrides();
    // The shorter list sets the bound, so entries without a partner are ignored. A source the
    // controller lacks is skipped, and for a repeated one the last entry wins: sources A, B, A
    // with targets X, Y, Z turn A into Z and B into Y.
    for (int i = 0; i < std::min(replaceList.Count(), targetList.Count()); ++i)
        if (const auto pair = std::ranges::find(pairs, replaceList[i], &ClipOverride::source); pair != pairs.end())
            pair->replacement = targetList[i];
    controller->ApplyOverrides(std::move(pairs));
    _anim->SetController(controller);
}

void AnimatorReplace::AddReplacePattern(ResModuleUtility& utility, const std::string& originName,
                                        const std::string& targetName)
{
    const Ref<AnimationClip> origin =
        ResourceManager::instance->LoadObject<AnimationClip>(originName, utility.moduleName);
    const Ref<AnimationClip> target =
        ResourceManager::instance->LoadObject<AnimationClip>(targetName, utility.moduleName);
    replaceList.Add(origin);
    targetList.Add(target);
}

// With no targets Apply returns early, so clearing the lists does not take back clips already
// swapped.
void AnimatorReplace::ClearRelace()
{
    replaceList.Clear();
    targetList.Clear();
}
