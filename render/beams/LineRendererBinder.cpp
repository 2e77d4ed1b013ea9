/*
 * Writes the object's position into one point of a line every frame. The index is checked again
 * before each write, because the line can go away or lose points after the start.
 */
#include "render/beams/LineRendererBinder.h"

#include "engine/graphics/LineRenderer.h"

ENGINE_TYPE(LineRendererBinder, Engine::Component);

void LineRendererBinder::Describe(Engine::Type<LineRendererBinder>& type)
{
    type.Field("lineRenderer", &LineRendererBinder::lineRenderer).Field("bindIndex", &LineRendererBinder::bindIndex);
}

void LineRendererBinder::OnStart()
{
    if (!HasPoint())
        Engine::DestroyNow(*this);
}

void LineRendererBinder::OnFrame()
{
    if (HasPoint())
        lineRenderer->SetPosition(bindIndex, GetTransform().Position());
}

bool LineRendererBinder::HasPoint() const
{
    return lineRenderer && bindIndex >= 0 && bindIndex < lineRenderer->PositionCount();
}
