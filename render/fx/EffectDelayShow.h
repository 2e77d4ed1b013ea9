#pragma once

#include "engine/Engine.h"

namespace FX {

/// Hides objects when it is created, and reveals each once after its delay.
class EffectDelayShow : public Engine::Component {
public:
    static void Describe(Engine::Type<EffectDelayShow>& type);

    std::vector<float> delayTime; ///< Game seconds for each of `go`. A negative one never ends.
    std::vector<Ref<Engine::SceneObject>> go;
    bool pause = false;

private:
    void OnCreate() override;
    void OnFrame() override;

    std::vector<float> _time;
};

} // namespace FX
