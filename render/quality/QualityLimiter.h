#pragma once

#include "engine/Engine.h"

/// Deactivates objects when the stored quality preference is `LimitLevel` or worse.
class QualityLimiter : public Engine::Component {
public:
    enum class QualityLevel { HIGH, MIDDLE, LOW };

    static void Describe(Engine::Type<QualityLimiter>& type);

    QualityLevel LimitLevel = QualityLevel::LOW;
    List<Ref<Engine::SceneObject>> LimitObject;

private:
    void OnCreate() override;
};
