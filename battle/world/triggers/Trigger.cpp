/*
 * Carries what the kinds of trigger share: it sets up the object, takes in contacts and plays out
 * the result. OnTriggerEnter hands a contact to OnContact, which subclasses implement, and
 * Triggered plays the sound, shows the effects and runs the callbacks. AimEffects affects only
 * effects shown after it, so it has to be called before Triggered.
 */
#include "battle/world/triggers/Trigger.h"

#include "battle/core/hub/Kex.h"
#include "battle/world/PooledEffect.h"
#include "battle/world/audio/AudioManager.h"
#include "engine/core/DebugLines.h"
#include "engine/graphics/Renderer.h"
#include "engine/media/AudioClip.h"
#include "engine/physics/BoxCollider.h"

namespace Kestrix {

constexpr Color GizmoColor = Color::Magenta;

ENGINE_TYPE(Trigger, Engine::Component);

void Trigger::Describe(Engine::Type<Trigger>& type)
{
    type.Field("destroyedAfterTriggered", &Trigger::destroyedAfterTriggered)
        .Field("triggeredSFX", &Trigger::triggeredSFX)
        .Field("triggerEffObj", &Trigger::triggerEffObj)
        .Field("autoDestroyEffObj", &Trigger::autoDestroyEffObj)
        .Field("effActiveDur", &Trigger::effActiveDur)
        .Field("spawnEffectAtOrigin", &Trigger::spawnEffectAtOrigin)
        .Field("altTriggerEffObj", &Trigger::altTriggerEffObj)
        .Field("autoDestroyAltEffObj", &Trigger::autoDestroyAltEffObj)
        .Field("altEffActiveDur", &Trigger::altEffActiveDur)
        .Method("SetTriggerCallback", &Trigger::SetTriggerCallback)
        .Method("GetEditorDescription", &Trigger::GetEditorDescription)
        .Method("UseAltTriggerEffectObj", &Trigger::UseAltTriggerEffectObj)
        .Holds(&Trigger::triggerCallbackList);
}

std::string Trigger::GetEditorDescription() const
{
    return "Trigger base class is not intended to be used use child class instead";
}

void Trigger::OnCreate()
{
    Owner().SetLayer(Kex::GetLayerTrigger());
}

void Trigger::OnEnable()
{
    // The object's own renderer is switched off, so the trigger is not drawn by it in play.
    if (const Ref<Engine::Renderer> renderer = GetComponent<Engine::Renderer>())
        renderer->SetEnabled(false);
    // Without a collider no contact would arrive, so a box is added when there is none.
    Ref<Engine::Collider> collider = GetComponent<Engine::Collider>();
    if (!collider)
        collider = Owner().AddComponent<Engine::BoxCollider>();
    collider->SetIsTrigger(true);
    PooledEffect::Prepare(triggerEffObj);
    PooledEffect::Prepare(altTriggerEffObj);
    // The default place for the effect, taken anew at each enabling; AimEffects may move it to the
    // player.
    effPos = GetTransform().Position();
}

void Trigger::OnTriggerEnter(Engine::Collider& other)
{
    // A spent trigger ignores contacts that still arrive before its object is gone.
    if (!_spent)
        OnContact(other);
}

void Trigger::Triggered()
{
    AudioManager::PlaySound(triggeredSFX);
    PooledEffect::Show(triggerEffObj, effPos, autoDestroyEffObj, effActiveDur);
    if (UseAltTriggerEffectObj())
        PooledEffect::Show(altTriggerEffObj, targetEffPos, autoDestroyAltEffObj, altEffActiveDur);
    // Runs before the destruction below, so that the callbacks receive a trigger that is still in
    // place.
    triggerCallbackList(this);
    if (destroyedAfterTriggered) {
        _spent = true;
        Engine::Destroy(Owner());
    }
}

void Trigger::AimEffects(Vector3 playerPosition, Vector3 targetPosition)
{
    if (!spawnEffectAtOrigin)
        effPos = playerPosition;
    // Set whatever spawnEffectAtOrigin says; Triggered reads it only for the alternative effect.
    targetEffPos = targetPosition;
}

void Trigger::OnDebugDraw()
{
    // The box is drawn with no height, so it shows only the footprint of the collider's bounds.
    if (const Ref<Engine::Collider> collider = GetComponent<Engine::Collider>())
        Engine::DebugLines::DrawBox(GetTransform().Position(), collider->WorldBounds().Size().WithY(0), {}, GizmoColor);
}

void Trigger::DrawLinkTo(const Ref<Engine::Component>& target) const
{
    if (target)
        Engine::DebugLines::Draw(GetTransform().Position(), target->GetTransform().Position(), GizmoColor);
}

} // namespace Kestrix
