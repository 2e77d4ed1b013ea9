#pragma once

#include "engine/Engine.h"

namespace Engine {
class TweenAnimation;
}

/// Base of the components that act when the tween animation on their object completes.
class TweenCompletionHook : public Engine::Component {
public:
    static void Describe(Engine::Type<TweenCompletionHook>& type);

protected:
    virtual void OnComplete(Ref<Engine::TweenAnimation> animation) = 0;

private:
    void OnStart() override;
    void OnDestroy() override;

    Ref<Engine::TweenAnimation> ani;
};

/// On completion, shows or hides the object, or resets its scale.
class PlimoComplete : public TweenCompletionHook {
public:
    enum class AniType { Active, Scale };

    static void Describe(Engine::Type<PlimoComplete>& type);

    bool IsActive = false;
    AniType Type = AniType::Active;

private:
    void OnComplete(Ref<Engine::TweenAnimation> animation) override;
};

/// On completion, hides the object; or shows it, and hides it the next time.
class PlimoMoveAndShow : public TweenCompletionHook {
public:
    static constexpr int Hide = 1;
    static constexpr int Show = 2;

    static void Describe(Engine::Type<PlimoMoveAndShow>& description);

    int type = Hide;

private:
    void OnComplete(Ref<Engine::TweenAnimation> animation) override;
};

/// Plays the tween animation on its object afresh each time it is enabled.
class PlimoCtl : public Engine::Component {
private:
    void OnEnable() override;
    void OnDisable() override;
};
