/*
 * Keeps a model's material list and walks its running effects once a frame. StartEffect takes an
 * effect from the cache or makes one and adds it to the running list; OnFrame updates it until
 * Disable reports it over, and Retire then moves it to the cache for a later start. An empty
 * material list means not ready, which holds back starts, stops and updates alike.
 */
#include "render/materials/RenderEffectController.h"

#include "engine/graphics/Renderer.h"
#include "render/materials/ColorFadeEffect.h"
#include "render/materials/LightFadeEffect.h"
#include "render/materials/SkinEffect.h"

namespace {

Ref<RenderBaseEffect> FindKind(const List<Ref<RenderBaseEffect>>& effects, ERenderEffect effectType)
{
    for (const Ref<RenderBaseEffect>& effect : effects)
        if (effect->m_EffectType == effectType)
            return effect;
    return nullptr;
}

} // namespace

ENGINE_TYPE(RenderEffectController, Engine::Component);

void RenderEffectController::Describe(Engine::Type<RenderEffectController>& type)
{
    type.Field("isPause", &RenderEffectController::isPause)
        .Method("RefreshController", &RenderEffectController::RefreshController)
        .Method("StartEffect", &RenderEffectController::StartEffect)
        .Method("StartSkinEffect", &RenderEffectController::StartSkinEffect)
        .Method("StopEffect", &RenderEffectController::StopEffect)
        .Method("NotReady", &RenderEffectController::NotReady)
        .Method("NoEffectUpdate", &RenderEffectController::NoEffectUpdate)
        .Holds(&RenderEffectController::m_ApplyEffects, &RenderEffectController::m_EffectCaches,
               &RenderEffectController::m_ApplyMats);
}

void RenderEffectController::RefreshController()
{
    // Running effects get the new list at their next update, but GetBaseInfo is not called for
    // them again.
    m_ApplyMats.Clear();
    for (const Ref<Engine::Renderer>& renderer : GetComponentsInChildren<Engine::Renderer>())
        for (const Ref<Engine::Material>& material : renderer->Materials())
            if (material)
                m_ApplyMats.Add(material);
}

void RenderEffectController::StartEffect(ERenderEffect effectType, const Engine::Action& callback,
                                         const RenderBaseEffect::Data& data)
{
    const bool canStart = !NotReady() && !FindKind(m_ApplyEffects, effectType);
    const Ref<RenderBaseEffect> effect = canStart ? TakeEffect(effectType) : nullptr;
    if (!effect) {
        callback();
        return;
    }
    // The effect joins the list last, so it is not yet there if SetParams calls back. One that
    // refuses its data is added all the same: the next walk finds it disabled and retires it.
    effect->SetParams(callback, data);
    effect->GetBaseInfo(m_ApplyMats);
    m_ApplyEffects.Add(effect);
}

void RenderEffectController::StartSkinEffect(const std::string& skin1, const std::string& skin2,
                                             const std::string& skin3, const std::string& skin4)
{
    StartEffect(ERenderEffect::Skinffect, nullptr, {skin1, skin2, skin3, skin4});
}

void RenderEffectController::StopEffect(ERenderEffect effectType)
{
    if (const Ref<RenderBaseEffect> effect = FindKind(m_ApplyEffects, effectType); effect && !NotReady())
        Retire(effect);
}

void RenderEffectController::OnFrame()
{
    // A pause also puts off the retiring of effects that are over, so they go on blocking their
    // kind.
    if (isPause || NotReady())
        return;
    while (const Ref<RenderBaseEffect> effect = VisitNextEffect()) {
        if (effect->Disable())
            Retire(effect);
        else
            effect->UpdateEffect(m_ApplyMats);
    }
}

void RenderEffectController::OnDisable()
{
    // The materials go first, so that a callback which starts another effect is answered at once.
    m_ApplyMats.Clear();
    m_EffectCaches.Clear();
    // The list is emptied before the first Release, so code that runs from there can't disturb
    // this loop. These effects are dropped, not cached.
    for (const Ref<RenderBaseEffect>& effect : std::exchange(m_ApplyEffects, {}))
        Engine::Guarded([&] { effect->Release(); });
}

Ref<RenderBaseEffect> RenderEffectController::TakeEffect(ERenderEffect effectType)
{
    if (const Ref<RenderBaseEffect> cached = FindKind(m_EffectCaches, effectType)) {
        // It has to leave the cache while it runs, or Retire would add it a second time.
        m_EffectCaches.Remove(cached);
        return cached;
    }
    switch (effectType) {
    case ERenderEffect::LightFadeEffect: return New<LightFadeEffect>();
    case ERenderEffect::AlphaFadeEffect: return New<ColorFadeEffect>();
    case ERenderEffect::Skinffect: return New<SkinEffect>();
    default: return nullptr;
    }
}

/// Callbacks add and remove effects in mid-walk, so the walk goes by marks rather than by index.
Ref<RenderBaseEffect> RenderEffectController::VisitNextEffect()
{
    const int frame = Engine::Time::FrameCount();
    // Tests and marks in one step: an effect marked 41 is returned in frame 42 and skipped for the
    // rest of it. A new one, marked -1, still gets its turn in the frame it was added.
    for (const Ref<RenderBaseEffect>& effect : m_ApplyEffects)
        if (std::exchange(effect->_visitedInFrame, frame) != frame)
            return effect;
    return nullptr;
}

// Taken by value, so that the effect outlives its removal from the list. It is cached only after
// Release, so a start can't pick it up while it still holds its old callback.
void RenderEffectController::Retire(Ref<RenderBaseEffect> effect)
{
    m_ApplyEffects.Remove(effect);
    effect->Release();
    m_EffectCaches.Add(effect);
}
