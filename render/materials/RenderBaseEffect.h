#pragma once

#include "engine/Engine.h"

namespace Engine {
class Material;
}

/// The first two have no effect class.
enum class ERenderEffect { DissolveEffect, RimLightEffect, LightFadeEffect, AlphaFadeEffect, Skinffect };

/// One run of a material effect. Its controller reuses it for later runs of its kind.
class RenderBaseEffect : public Engine::Object {
public:
    using Materials = List<Ref<Engine::Material>>;
    using Data = std::vector<Engine::Any>;

    explicit RenderBaseEffect(ERenderEffect effectType) : m_EffectType(effectType) {}

    /// Enables it. With too few or too many entries a kind calls back at once and stays disabled; entries of the wrong
    /// type throw.
    virtual void SetParams(const Engine::Action& callback, const Data& data);
    virtual void GetBaseInfo(const Materials&) {}
    virtual void UpdateEffect(const Materials&) {}
    /// Whether it is over.
    virtual bool Disable() const { return !m_EnableEffect; }
    virtual void Release();

    const ERenderEffect m_EffectType;

protected:
    Engine::Action m_FinishedCallback;
    bool m_EnableEffect = false;

private:
    friend class RenderEffectController;

    int _visitedInFrame = -1;
};
