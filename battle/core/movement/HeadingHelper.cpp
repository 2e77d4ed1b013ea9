/*
 * Every frame it places the object at its offset from the parent, then turns it a limited step
 * toward the target; an unset reference skips its half.
 */
#include "battle/core/movement/HeadingHelper.h"

ENGINE_TYPE(HeadingHelper, Engine::Component);

void HeadingHelper::Describe(Engine::Type<HeadingHelper>& type)
{
    type.Field("parent", &HeadingHelper::parent)
        .Field("parentOffset", &HeadingHelper::parentOffset)
        .Field("target", &HeadingHelper::target)
        .Field("LockY", &HeadingHelper::LockY)
        .Field("maxDegreeDelta", &HeadingHelper::maxDegreeDelta);
}

void HeadingHelper::OnFrame()
{
    Engine::Transform& own = GetTransform();
    if (parent)
        own.SetPosition(parent->TransformPoint(parentOffset));
    if (target) {
        // Taken after the move above, so the direction fits this frame's position.
        const Vector3 toTarget = target->Position() - own.Position();
        const Quaternion facing = Quaternion::LookRotation(LockY ? toTarget.WithY(0) : toTarget);
        // With 30 degrees a half turn takes six frames.
        own.SetRotation(Quaternion::RotateTowards(own.Rotation(), facing, maxDegreeDelta));
    }
}
