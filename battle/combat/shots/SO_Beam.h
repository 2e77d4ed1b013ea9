#pragma once

#include "battle/combat/shots/BeamBase.h"

namespace Engine {
class LineRenderer;
}

namespace Kestrix {

class BeamParticleEfxController;

/// How a beam bounces on: with further points of its line, or with a chain of child beams.
enum class BeamType { LineRenderer, Particle };

/// The full beam, which can pierce, bounce, split and follow a target.
class SO_Beam : public BeamBase {
public:
    static void Describe(Engine::Type<SO_Beam>& type);

    SO_Beam() { type = _SOType::Beam; }

    void Init() override;
    void Shoot(ShootObjectInfo& soInfo) override;
    /// A change of target moves nothing and raises the hub's event instead.
    void Redirect(Vector3 fromPos, Vector3 targetPos, Ref<Engine::Transform> target) override;
    /// Ends an infinite beam; a finite one is left to its timer.
    void UnspawnSelf();

    BeamType beamType = BeamType::LineRenderer;
    Ref<Engine::LineRenderer> line;
    Ref<BeamParticleEfxController> particle;
    bool infinityBeam = false; ///< Lasts until it reaches nothing or the player moves.
    bool continousEffect = true;
    bool isBeamFired = false;
    Ref<Engine::Transform> lastTarget;

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;
    void Contact(Ref<Engine::Collider> col) override;
    void OnStartMove() { UnspawnSelf(); }

    /// The beam's length; none when it reaches nothing.
    std::optional<float> Connect(Engine::RaycastHit& hit) const;
    void Tick(const Engine::RaycastHit& hit);
    void PiercingTick(const Engine::RaycastHit& hit, float length);
    /// A contact, with an impact effect, whatever the beam has just hit.
    void Burn(const Ref<Engine::Collider>& col, Vector3 impact);
    bool Bounces() const { return enableBounceMonster || enableBounceWall; }
    bool DrawsLine() const;
    void ExtendLine(Vector3 worldPoint);

    void FireBeam(const Engine::RaycastHit& hit);
    void BounceBeam(const Engine::RaycastHit& hit, Vector3 fromDir);
    void BeamBounceWall(const Engine::RaycastHit& fromHit, Vector3 fromDir);
    void BeamBounceMonster(const Engine::RaycastHit& fromHit);
    void ChainTo(const Engine::RaycastHit& fromHit, const Engine::RaycastHit& toHit, Vector3 direction);
    Ref<ShootObjectBase> FireBounceBeam(Vector3 shootPos, Quaternion shootRot, Ref<Engine::Transform> shootPoint,
                                        Ref<Engine::Collider> lastHitCol, Ref<Engine::Transform> target);
    void SplitBeam(const Engine::RaycastHit& hit);

    int _chainLength = 0;
};

} // namespace Kestrix
