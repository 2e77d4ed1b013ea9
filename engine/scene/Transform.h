#pragma once

#include "engine/core/math/Matrix4.h"
#include "engine/scene/Component.h"

namespace Engine {

/// The children of a transform, or the top objects of a scene. Adding and removing take constant time.
struct Siblings {
    Transform* first = nullptr;
    Transform* last = nullptr;
    int count = 0;
    mutable std::vector<Transform*> byIndex; ///< Rebuilt on demand; empty when stale.
};

/// Hears that a transform's world pose is out of date: once, until the pose has been read again.
class PoseWatcher {
public:
    /// Take a note and return: no reading of poses, no changes to the scene.
    virtual void OnPoseChanged() = 0;

protected:
    ~PoseWatcher() = default;
};

enum class Keep { WorldPose, LocalPose };
enum class Space { World, Self };

/// A scene object's pose and its place in the hierarchy. Values that are not finite are ignored by every setter.
class Transform : public Component {
public:
    static void Describe(Type<Transform>& type);

    Vector3 LocalPosition() const { return _localPosition; }
    Quaternion LocalRotation() const { return _localRotation; }
    Vector3 LocalEulerAngles() const { return _localRotation.EulerAngles(); }
    Vector3 LocalScale() const { return _localScale; }
    /// Every change of the local position comes through here.
    virtual void SetLocalPosition(Vector3 position);
    void SetLocalRotation(Quaternion rotation);
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }
    void SetLocalScale(Vector3 scale);

    Vector3 Position() const { return LocalToWorld().columns[3].XYZ(); }
    Quaternion Rotation() const { return Fresh()._rotation; }
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    /// The world scale, without any skew.
    Vector3 LossyScale() const;
    const Matrix4& LocalToWorld() const { return Fresh()._localToWorld; }
    void SetPosition(Vector3 position);
    void SetRotation(Quaternion rotation);
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    void SetPositionAndRotation(Vector3 position, Quaternion rotation);

    Vector3 Right() const { return Rotation() * Vector3::Right; }
    Vector3 Up() const { return Rotation() * Vector3::Up; }
    Vector3 Forward() const { return Rotation() * Vector3::Forward; }
    void SetRight(Vector3 direction) { SetRotation(Quaternion::FromToRotation(Vector3::Right, direction)); }
    void SetUp(Vector3 direction) { SetRotation(Quaternion::FromToRotation(Vector3::Up, direction)); }
    void SetForward(Vector3 direction) { SetRotation(Quaternion::LookRotation(direction)); }

    /// Nothing when the point is the position itself.
    void LookAt(Vector3 point, Vector3 up = Vector3::Up);
    void Translate(Vector3 offset, Space space = Space::Self);
    void Rotate(Vector3 eulerDegrees, Space space = Space::Self);
    void RotateAround(Vector3 point, Vector3 axis, float degrees);

    /// Points take the scale into account, directions do not.
    Vector3 TransformPoint(Vector3 point) const { return LocalToWorld().TransformPoint(point); }
    Vector3 TransformDirection(Vector3 direction) const { return Rotation() * direction; }
    /// An axis scaled to zero gives 0.
    Vector3 InverseTransformPoint(Vector3 point) const;
    Vector3 InverseTransformDirection(Vector3 direction) const { return Rotation().Inverse() * direction; }

    /// Set by every change of the world pose; only the user clears it.
    bool HasChanged() const { return _hasChanged; }
    void SetHasChanged(bool changed);
    /// A watcher must unwatch before it goes.
    void Watch(PoseWatcher& watcher);
    void Unwatch(PoseWatcher& watcher);

    Ref<Transform> Parent() const { return _parent; }
    Transform& Root() const;
    /// Becomes the last child; an absent parent puts it at the top of its scene. Ignored for the present parent and on
    /// a destroyed object. Throws for its own descendant, and for a move between a template and a scene.
    void SetParent(Ref<Transform> parent, Keep keep = Keep::WorldPose);
    /// True for itself too.
    bool IsChildOf(const Transform& ancestor) const;
    int ChildCount() const { return _children.count; }
    /// Throws when out of range.
    Transform& GetChild(int index) const;
    /// A snapshot, safe to walk while the hierarchy changes.
    std::vector<Ref<Transform>> Children() const;
    /// A walk without allocation, for loops that change nothing.
    Transform* FirstChild() const { return _children.first; }
    Transform* NextSibling() const { return _next; }
    /// By a path such as "Arm/Hand"; inactive children count.
    Ref<Transform> Find(std::string_view path) const;
    int SiblingIndex() const;
    /// Clamped.
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(std::numeric_limits<int>::max()); }

protected:
    /// The parent has changed, and the pose is about to be restored if Keep::WorldPose. Templates hear it too.
    virtual void OnReparented(Keep) {}
    /// Destroying a transform is refused with an error: destroy its object.
    void TearDown() override;
    void FreeParts() override;

private:
    friend class SceneObject;
    friend class Lifecycle;

    const Transform& Fresh() const
    {
        if (_stale)
            Refresh();
        return *this;
    }
    void Refresh() const;
    void Invalidate();
    void Link(Siblings& siblings, Transform* before = nullptr);
    void Unlink();

    Vector3 _localPosition;
    Quaternion _localRotation;
    Vector3 _localScale = Vector3::One;
    mutable Matrix4 _localToWorld;
    mutable Quaternion _rotation;
    mutable bool _stale = true;
    bool _hasChanged = true;

    // Plain pointers: an object keeps itself alive until it is destroyed, which unlinks it.
    Transform* _parent = nullptr;
    Transform* _previous = nullptr;
    Transform* _next = nullptr;
    Siblings* _siblings = nullptr;
    Siblings _children;
    std::vector<PoseWatcher*> _watchers;
};

} // namespace Engine
