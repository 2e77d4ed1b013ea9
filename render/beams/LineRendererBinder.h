#pragma once

#include "engine/Engine.h"

namespace Engine {
class LineRenderer;
}

/// Keeps one point of a line at its object. It removes itself at its start when there is no such point.
class LineRendererBinder : public Engine::Component {
public:
    static void Describe(Engine::Type<LineRendererBinder>& type);

    Ref<Engine::LineRenderer> lineRenderer;
    int bindIndex = 0;

private:
    void OnStart() override;
    void OnFrame() override;

    bool HasPoint() const;
};
