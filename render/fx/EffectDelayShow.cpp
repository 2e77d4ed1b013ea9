/*
 * Runs one countdown per entry on a copy of the delays, so that delayTime keeps its values.
 */
#include "render/fx/EffectDelayShow.h"

namespace FX {

ENGINE_TYPE(EffectDelayShow, Engine::Component);

void EffectDelayShow::Describe(Engine::Type<EffectDelayShow>& type)
{
    type.Field("delayTime", &EffectDelayShow::delayTime)
        .Field("go", &EffectDelayShow::go)
        .Field("pause", &EffectDelayShow::pause);
}

void EffectDelayShow::OnCreate()
{
    _time = delayTime;
    for (std::size_t i = 0; i < go.size(); ++i)
        if (go[i])
            go[i]->SetActive(false);
}

void EffectDelayShow::OnFrame()
{
    if (pause)
        return;
    for (std::size_t i = 0; i < _time.size(); ++i) {
        // Below zero means revealed already, or negative from the start. A delay of 0 passes, and
        // ends on the first frame with a positive delta.
        if (_time[i] < 0)
            continue;
        _time[i] -= Engine::Time::Delta();
        if (_time[i] < 0 && i < go.size() && go[i])
            go[i]->SetActive(true);
    }
}

} // namespace FX
