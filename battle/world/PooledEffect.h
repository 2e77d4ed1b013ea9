#pragma once

#include "engine/Engine.h"

/// The visual effects of pickups and triggers. Both functions do nothing without a template.
namespace Kestrix::PooledEffect {

void Prepare(const Ref<Engine::SceneObject>& original);
/// Unrotated. It returns to its pool after `duration` if it `expires`, and stays otherwise.
void Show(const Ref<Engine::SceneObject>& original, Vector3 position, bool expires, float duration);

} // namespace Kestrix::PooledEffect
