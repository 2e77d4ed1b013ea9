#pragma once

#include "engine/physics/detail/Shape.h"
#include "engine/scene/SceneObject.h"

struct btDbvtNode;

namespace Engine {

class RigidBody;

/// A volume that queries find while it is enabled on an active object. A solid one stops bodies; a trigger reports what
/// overlaps it to the enabled components of both objects. Two colliders that no rigid body carries meet only when a
/// component of one of their objects hears trigger callbacks, two such triggers only when that component's class meets
/// triggers, and they are tested again only when one of them moves or changes or one of their objects hears stay.
class Collider : public Component, private PoseWatcher {
public:
    static void Describe(Type<Collider>& type);

    bool IsTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool isTrigger);
    /// In local space.
    Vector3 Center() const { return _center; }
    void SetCenter(Vector3 center) { Resize(_center, center); }

    /// While it is off, a point at its object's position.
    Bounds WorldBounds() const;
    Vector3 ClosestPointOnBounds(Vector3 point) const { return WorldBounds().ClosestPoint(point); }
    /// The point itself when it is inside.
    Vector3 ClosestPoint(Vector3 point) const;
    /// The nearest body on its object or above it, other than one being destroyed.
    Ref<RigidBody> AttachedBody() const;

    /// The volume in world space, as of now.
    const PhysicsDetail::Shape& WorldShape() const;

protected:
    virtual PhysicsDetail::Shape ComputeShape() const = 0;
    /// Values that are not finite are ignored.
    void Resize(Vector3& field, Vector3 value);
    void Resize(float& field, float value);
    void OnResized();

private:
    friend class PhysicsDetail::ColliderIndex;
    friend class PhysicsDetail::Contacts;
    friend class PhysicsDetail::Solids;

    struct IgnoredPartner {
        int id;
        unsigned deactivations, ownDeactivations;
    };

    void OnEnable() override;
    void OnDisable() override;
    void OnLayerChanged() override { Rejoin(); }
    void OnParentChanged() override;
    void OnHearingChanged() override;
    void OnPoseChanged() override;
    void OnDebugDraw() override;
    void Join();
    void Leave();
    void Rejoin();

    Vector3 _center;
    bool _isTrigger = false;
    bool _joined = false;
    mutable bool _shapeStale = true;
    mutable PhysicsDetail::Shape _shape;

    // Its places in the index; -1 where it is not listed.
    int _layer = 0;
    PhysicsDetail::Filing _filing = {}; ///< As of its filing.
    int _triggerSlot = -1;
    int _movedSlot = -1;
    int _changedSlot = -1;  ///< Moved, filed or changed since the triggers were last tested.
    int _restlessSlot = -1; ///< An enabled body carries it or its object hears stay, as of its filing.
    btDbvtNode* _leaf = nullptr;
    int _stillPairs = -1; ///< The first of its trigger pairs that lie still, as Contacts keeps them.

    unsigned _disables = 0; ///< A contact is void once this has changed.
    std::vector<IgnoredPartner> _ignored;
    int _solidSlot = -1;
    PhysicsDetail::Solid* _solid = nullptr;
};

} // namespace Engine
