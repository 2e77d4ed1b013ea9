/*
 * Switches a list of objects off once, at creation, and does not react to later changes of the
 * preference.
 */
#include "render/quality/QualityLimiter.h"

#include "engine/device/Preferences.h"

ENGINE_TYPE(QualityLimiter, Engine::Component);
ENGINE_ENUM(QualityLimiter::QualityLevel, HIGH, MIDDLE, LOW);

void QualityLimiter::Describe(Engine::Type<QualityLimiter>& type)
{
    type.Field("LimitLevel", &QualityLimiter::LimitLevel).Field("LimitObject", &QualityLimiter::LimitObject);
}

void QualityLimiter::OnCreate()
{
    // A missing preference counts as HIGH (0). A stored 1 spares the objects under LOW (2) but not
    // under MIDDLE (1).
    if (Engine::Preferences::GetInt("GraphicsQualityLevel", 0) < static_cast<int>(LimitLevel))
        return;
    for (const Ref<Engine::SceneObject>& object : LimitObject)
        if (object)
            object->SetActive(false);
}
