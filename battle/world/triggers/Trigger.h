#pragma once

#include "engine/Engine.h"

namespace Engine {
class AudioClip;
}

namespace Kestrix {

/// An invisible volume that reacts to what enters it; by default once.
class Trigger : public Engine::Component {
public:
    using TriggerCallback = Engine::Callback<void(Ref<Trigger>)>;

    static void Describe(Engine::Type<Trigger>& type);

    void SetTriggerCallback(const TriggerCallback& callback) { triggerCallbackList.Add(callback); }
    virtual std::string GetEditorDescription() const;
    virtual bool UseAltTriggerEffectObj() const { return false; }

    bool destroyedAfterTriggered = true;
    Ref<Engine::AudioClip> triggeredSFX;
    Ref<Engine::SceneObject> triggerEffObj;
    bool autoDestroyEffObj = true;
    float effActiveDur = 2;
    bool spawnEffectAtOrigin = false; ///< For the kinds that move the player: at the trigger, not where it stood.
    Ref<Engine::SceneObject> altTriggerEffObj; ///< For the same kinds: shown at the target.
    bool autoDestroyAltEffObj = true;
    float altEffActiveDur = 2;

protected:
    static constexpr const char* SpawnerHelp = "The spawner listed will start spawning when player hit this trigger";
    static constexpr const char* TeleportHelp = "Hitting this trigger will teleport player to a specific location";

    /// A kind's help text: the line that all share, then `detail`.
    static std::string Help(const char* detail) { return std::string("This is a trigger for player unit\n") + detail; }

    virtual void OnContact(Engine::Collider&) {}
    /// The sound, the effects, the listeners and the removal.
    void Triggered();
    /// Places the two effects for a move of the player.
    void AimEffects(Vector3 playerPosition, Vector3 targetPosition);

    void OnDebugDraw() override;
    void DrawLinkTo(const Ref<Engine::Component>& target) const;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnTriggerEnter(Engine::Collider& other) override;

    Engine::Event<Ref<Trigger>> triggerCallbackList;
    Vector3 effPos;
    Vector3 targetEffPos;
    bool _spent = false; ///< Its object goes at the end of the frame.
};

} // namespace Kestrix
