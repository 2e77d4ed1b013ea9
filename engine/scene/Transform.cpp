/*
 * Keeps a local pose per object and derives the world pose from it on demand. Setters for world
 * values convert to the parent's space and end in the local setters, which call Invalidate when a
 * value really changes. Invalidate marks the transform and those below it stale and tells the
 * watchers; Refresh later rebuilds the matrix and rotation from the parent's. Siblings form a
 * doubly linked list with a lazily built index, and SetParent leaves the relinking and announcing
 * to Lifecycle.
 */
#include "engine/scene/Transform.h"

#include "engine/core/Log.h"
#include "engine/core/types/Type.h"
#include "engine/scene/Lifecycle.h"

#include <stdexcept>

namespace Engine {
namespace {

// With the approximate comparison, a slow movement made of tiny steps would be taken for no change
// and lost.
template <class T>
bool SameBits(const T& a, const T& b)
{
    // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison): operator== is approximate
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// An axis with scale 0 gives 0 instead of infinity: (6, 4, 5) by (2, 0, 5) is (3, 0, 1).
Vector3 DivideAxes(Vector3 value, Vector3 scale)
{
    for (int axis = 0; axis < 3; ++axis)
        value[axis] = scale[axis] != 0 ? value[axis] / scale[axis] : 0;
    return value;
}

} // namespace

ENGINE_TYPE(Transform, Component);
ENGINE_ENUM(Space, World, Self);

void Transform::Describe(Type<Transform>& type)
{
    using T = Transform;
    type.Order(EngineOrder - 1)
        .Property("localPosition", &T::LocalPosition, &T::SetLocalPosition)
        .Property("localRotation", &T::LocalRotation, &T::SetLocalRotation)
        .Property("localEulerAngles", &T::LocalEulerAngles, &T::SetLocalEulerAngles)
        .Property("localScale", &T::LocalScale, &T::SetLocalScale)
        .Property("position", &T::Position, &T::SetPosition)
        .Property("rotation", &T::Rotation, &T::SetRotation)
        .Property("eulerAngles", &T::EulerAngles, &T::SetEulerAngles)
        .Property("lossyScale", &T::LossyScale)
        .Property("right", &T::Right, &T::SetRight)
        .Property("up", &T::Up, &T::SetUp)
        .Property("forward", &T::Forward, &T::SetForward)
        .Property("hasChanged", &T::HasChanged, &T::SetHasChanged)
        .Property("parent", &T::Parent, [](T& self, Ref<T> parent) { self.SetParent(std::move(parent)); })
        .Property("root", &T::Root)
        .Property("childCount", &T::ChildCount)
        .Method(
            "SetParent",
            [](T& self, Ref<T> parent, bool keepWorldPose) {
                // A script that leaves out the flag keeps the world pose.
                self.SetParent(std::move(parent), keepWorldPose ? Keep::WorldPose : Keep::LocalPose);
            },
            Defaults(true))
        .Method("SetPositionAndRotation", &T::SetPositionAndRotation)
        .Method("LookAt", &T::LookAt, Defaults(Vector3::Up))
        .Method("LookAt", [](T& self, T& target) { self.LookAt(target.Position()); })
        .Method("Translate", &T::Translate, Defaults(Space::Self))
        .Method("Rotate", &T::Rotate, Defaults(Space::Self))
        .Method("RotateAround", &T::RotateAround)
        .Method("TransformPoint", &T::TransformPoint)
        .Method("TransformDirection", &T::TransformDirection)
        .Method("InverseTransformPoint", &T::InverseTransformPoint)
        .Method("InverseTransformDirection", &T::InverseTransformDirection)
        .Method("IsChildOf", &T::IsChildOf)
        .Method("GetChild", &T::GetChild)
        .Method("Find", &T::Find)
        .Method("GetSiblingIndex", &T::SiblingIndex)
        .Method("SetSiblingIndex", &T::SetSiblingIndex)
        .Method("SetAsFirstSibling", &T::SetAsFirstSibling)
        .Method("SetAsLastSibling", &T::SetAsLastSibling);
}

void Transform::SetLocalPosition(Vector3 position)
{
    // Values that are not finite are dropped without a message, so they cannot spread to the
    // children's matrices.
    if (position.IsFinite() && !SameBits(position, _localPosition)) {
        _localPosition = position;
        Invalidate();
    }
}

void Transform::SetLocalRotation(Quaternion rotation)
{
    const float squaredLength = Quaternion::Dot(rotation, rotation);
    if (!std::isfinite(squaredLength) || SameBits(rotation, _localRotation))
        return;
    // A rotation of nearly unit length is stored bit for bit, so setting the same one again is
    // seen as no change. Others are normalized: (0, 0, 0, 2) has the squared length 4 and becomes
    // (0, 0, 0, 1).
    _localRotation = std::abs(squaredLength - 1) < 1e-6f ? rotation : rotation.Normalized();
    Invalidate();
}

void Transform::SetLocalScale(Vector3 scale)
{
    if (scale.IsFinite() && !SameBits(scale, _localScale)) {
        _localScale = scale;
        Invalidate();
    }
}

Vector3 Transform::LossyScale() const
{
    if (!_parent)
        return _localScale;
    // Measures each matrix column along the matching world axis, which keeps the sign of a
    // mirrored axis. A local x scale of 3 under an unrotated parent with 2 gives the column (6, 0,
    // 0) and so 6. Where a turned child sits under uneven scale, the skewed part is left out.
    const Matrix4& world = LocalToWorld();
    return {Vector3::Dot(Right(), world.columns[0].XYZ()), Vector3::Dot(Up(), world.columns[1].XYZ()),
            Vector3::Dot(Forward(), world.columns[2].XYZ())};
}

void Transform::SetPosition(Vector3 position)
{
    SetLocalPosition(_parent ? _parent->InverseTransformPoint(position) : position);
}

void Transform::SetRotation(Quaternion rotation)
{
    // Undoes the parent's rotation first, so that parent times local gives the wanted world
    // rotation again.
    SetLocalRotation(_parent ? _parent->Rotation().Inverse() * rotation : rotation);
}

void Transform::SetPositionAndRotation(Vector3 position, Quaternion rotation)
{
    SetPosition(position);
    SetRotation(rotation);
}

void Transform::LookAt(Vector3 point, Vector3 up)
{
    // A point at the transform's own position gives no direction, so the rotation stays.
    if (const Vector3 direction = point - Position(); direction != Vector3::Zero)
        SetRotation(Quaternion::LookRotation(direction, up));
}

void Transform::Translate(Vector3 offset, Space space)
{
    // Self turns the offset by the rotation but does not scale it, so its length is in world
    // units.
    SetPosition(Position() + (space == Space::Self ? Rotation() * offset : offset));
}

void Transform::Rotate(Vector3 eulerDegrees, Space space)
{
    const Quaternion turn = Quaternion::Euler(eulerDegrees);
    // Multiplying on the right turns about the transform's own axes, on the left about the
    // world's.
    if (space == Space::Self)
        SetLocalRotation(_localRotation * turn);
    else
        SetRotation(turn * Rotation());
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float degrees)
{
    const Quaternion turn = Quaternion::AngleAxis(degrees, axis);
    // Half a turn about the y axis through (1, 0, 0) takes the position (3, 0, 0) to (1, 0, 0) +
    // (-2, 0, 0) = (-1, 0, 0).
    SetPositionAndRotation(point + turn * (Position() - point), turn * Rotation());
}

Vector3 Transform::InverseTransformPoint(Vector3 point) const
{
    // The ancestors are undone first, from the root down, then this transform's position, rotation
    // and scale, the reverse of how Refresh applies them. With position (1, 0, 0), scale 2 and no
    // rotation or parent, (5, 0, 0) becomes (2, 0, 0).
    if (_parent)
        point = _parent->InverseTransformPoint(point);
    return DivideAxes(_localRotation.Inverse() * (point - _localPosition), _localScale);
}

void Transform::SetHasChanged(bool changed)
{
    Fresh(); // A pose that is still stale would not note the next change.
    _hasChanged = changed;
}

// Only a pose that is up to date reports a change, so it is refreshed here, and a watcher hears of
// the next change only once the pose has been read again. The pointer is not owned: call Unwatch
// before the watcher goes away.
void Transform::Watch(PoseWatcher& watcher)
{
    Fresh();
    _watchers.push_back(&watcher);
}

void Transform::Unwatch(PoseWatcher& watcher)
{
    std::erase(_watchers, &watcher);
}

void Transform::Refresh() const
{
    _localToWorld = Matrix4::TRS(_localPosition, _localRotation, _localScale);
    _rotation = _localRotation;
    if (_parent) {
        // LocalToWorld must come before the next line, which reads the parent's _rotation directly
        // and relies on the parent having been refreshed.
        _localToWorld = _parent->LocalToWorld() * _localToWorld;
        _rotation = _parent->_rotation * _rotation;
    }
    _stale = false;
}

void Transform::Invalidate()
{
    // Below a stale transform all is stale already, since reading a pose refreshes its ancestors.
    if (std::exchange(_stale, true))
        return;
    _hasChanged = true;
    // OnPoseChanged must not add or remove watchers of this transform, as that would break this
    // loop.
    for (PoseWatcher* watcher : _watchers)
        watcher->OnPoseChanged();
    for (Transform* child = _children.first; child; child = child->_next)
        child->Invalidate();
}

Transform& Transform::Root() const
{
    return _parent ? _parent->Root() : const_cast<Transform&>(*this);
}

void Transform::SetParent(Ref<Transform> parent, Keep keep)
{
    Transform* const newParent = parent ? parent.Get() : nullptr;
    Transform* const oldParent = _parent;
    if (newParent == oldParent || Owner()._dying)
        return;
    // IsChildOf also counts the transform itself, so this catches both cases named in the message.
    if (newParent && newParent->IsChildOf(*this))
        throw std::invalid_argument("'" + Name() + "' cannot become a child of itself or of its own child");
    if (newParent && newParent->Owner().IsTemplate() != Owner().IsTemplate())
        throw std::invalid_argument("'" + Name() + "' cannot move between a template and a scene");

    // Read before the move, after which the same calls would give the pose under the new parent.
    const Vector3 position = Position(), scale = LossyScale();
    const Quaternion rotation = Rotation();
    Lifecycle::Move(Owner(), newParent, Root().Owner()._scene);
    OnReparented(keep);
    if (keep == Keep::WorldPose) {
        // The rotation has to be final before the scale is measured. With a local scale of one,
        // LossyScale gives what the new ancestors contribute: for a former world scale of 6 under
        // a parent with 2, the local scale becomes 6 / 2 = 3.
        SetPositionAndRotation(position, rotation);
        SetLocalScale(Vector3::One);
        SetLocalScale(DivideAxes(scale, LossyScale()));
    }
    // Activity and announcements come last, so that callbacks meet the final parent and pose.
    Lifecycle::UpdateActivity(Owner());
    Lifecycle::AnnounceNewParent(Owner());
    Lifecycle::AnnounceNewChildren(oldParent);
    Lifecycle::AnnounceNewChildren(newParent);
}

bool Transform::IsChildOf(const Transform& ancestor) const
{
    return this == &ancestor || (_parent && _parent->IsChildOf(ancestor));
}

Transform& Transform::GetChild(int index) const
{
    if (index < 0 || index >= _children.count)
        ThrowOutOfRange(index, _children.count);
    // The index is built at the first call after a change; Link and Unlink clear it.
    if (_children.byIndex.empty())
        for (Transform* child = _children.first; child; child = child->_next)
            _children.byIndex.push_back(child);
    return *_children.byIndex[index];
}

// A separate list of handles, so callers may move or destroy the children while they walk it.
std::vector<Ref<Transform>> Transform::Children() const
{
    std::vector<Ref<Transform>> children;
    children.reserve(_children.count);
    for (Transform* child = _children.first; child; child = child->_next)
        children.emplace_back(child);
    return children;
}

// "Arm/Hand" looks for a child "Arm" and in it for "Hand". If the first "Arm" has no "Hand", the
// next child of that name is tried. Without a slash only direct children are searched; no match
// gives null.
Ref<Transform> Transform::Find(std::string_view path) const
{
    const std::size_t slash = path.find('/');
    for (Transform* child = _children.first; child; child = child->_next) {
        if (child->Name() != path.substr(0, slash))
            continue;
        if (Ref<Transform> found = slash == path.npos ? child : child->Find(path.substr(slash + 1)))
            return found;
    }
    return nullptr;
}

int Transform::SiblingIndex() const
{
    int index = 0;
    for (const Transform* sibling = _previous; sibling; sibling = sibling->_previous)
        ++index;
    return index;
}

void Transform::SetSiblingIndex(int index)
{
    if (!_siblings)
        return;
    Siblings& siblings = *_siblings;
    // Unlinked first, so the index counts the other siblings only. Moving A to 1 in A, B, C leaves
    // B, C, stops at C and gives B, A, C. An index past the end means last, a negative one first.
    Transform* const oldNext = _next;
    Unlink();
    Transform* before = index < siblings.count ? siblings.first : nullptr;
    for (; before && index > 0; --index)
        before = before->_next;
    Link(siblings, before);
    // The same next sibling as before means the same place, so nothing is announced.
    if (before != oldNext)
        Lifecycle::AnnounceNewChildren(_parent);
}

// Inserts ahead of the given sibling, or at the end if that is null. The transform must not be in
// a list at that time, and its _parent is not touched here.
void Transform::Link(Siblings& siblings, Transform* before)
{
    _siblings = &siblings;
    _next = before;
    // Fetches the neighbour before the gap and puts this transform in its place as the following
    // one's _previous, or as the list's last.
    _previous = std::exchange(before ? before->_previous : siblings.last, this);
    (_previous ? _previous->_next : siblings.first) = this;
    ++siblings.count;
    siblings.byIndex.clear();
}

void Transform::Unlink()
{
    // Without a list there is nothing to undo, so a second call does no harm.
    if (!_siblings)
        return;
    (_previous ? _previous->_next : _siblings->first) = _next;
    (_next ? _next->_previous : _siblings->last) = _previous;
    --_siblings->count;
    _siblings->byIndex.clear();
    _siblings = nullptr;
    _previous = _next = nullptr;
}

// Nothing is taken apart here: a transform goes only together with its scene object.
void Transform::TearDown()
{
    Log::Error("The transform of '" + Name() + "' cannot be destroyed: destroy its scene object");
}

void Transform::FreeParts()
{
    Owner().FreeParts();
}

} // namespace Engine
