#pragma once

#include "render/materials/RenderBaseEffect.h"

/// Runs short effects on all of a model's own materials, one of each kind at a time. The scripts drive it, and must
/// call RefreshController first, and again after it has been disabled.
class RenderEffectController : public Engine::Component {
public:
    static void Describe(Engine::Type<RenderEffectController>& type);

    /// Collects the materials of the renderers on this object and its active descendants.
    void RefreshController();
    /// Calls back at once when it cannot start. An effect that has just finished blocks its kind until the next frame.
    void StartEffect(ERenderEffect effectType, const Engine::Action& callback, const RenderBaseEffect::Data& data);
    void StartSkinEffect(const std::string& skin1, const std::string& skin2, const std::string& skin3,
                         const std::string& skin4);
    void StopEffect(ERenderEffect effectType);
    bool NotReady() const { return m_ApplyMats.IsEmpty(); }
    bool NoEffectUpdate() const { return m_ApplyEffects.IsEmpty(); }

    bool isPause = false;

private:
    void OnFrame() override;
    void OnDisable() override;
    void OnDestroy() override { OnDisable(); }

    /// Null for a kind without a class.
    Ref<RenderBaseEffect> TakeEffect(ERenderEffect effectType);
    Ref<RenderBaseEffect> VisitNextEffect();
    void Retire(Ref<RenderBaseEffect> effect);

    List<Ref<RenderBaseEffect>> m_ApplyEffects; ///< In start order.
    List<Ref<RenderBaseEffect>> m_EffectCaches;
    RenderBaseEffect::Materials m_ApplyMats;
};
