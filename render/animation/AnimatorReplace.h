#pragma once

#include "engine/Engine.h"

namespace Engine {
class AnimationClip;
class Animator;
} // namespace Engine
class ResModuleUtility;

/// Swaps clips of the animator on its object, at creation and at each Apply.
class AnimatorReplace : public Engine::Component {
public:
    static void Describe(Engine::Type<AnimatorReplace>& type);

    void Apply();
    /// Loads the two clips by key and adds them to the lists, without applying them.
    void AddReplacePattern(ResModuleUtility& utility, const std::string& originName, const std::string& targetName);
    void ClearRelace();

    List<Ref<Engine::AnimationClip>> replaceList;
    List<Ref<Engine::AnimationClip>> targetList; ///< What takes their places, by index.

private:
    void OnCreate() override;

    Ref<Engine::Animator> _anim;
};
