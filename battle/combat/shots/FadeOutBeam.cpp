/*
 * Runs a per-frame sequence that narrows a line evenly to nothing, started at each enable if the
 * object has a line.
 */
#include "battle/combat/shots/FadeOutBeam.h"

#include "engine/graphics/LineRenderer.h"

ENGINE_TYPE(FadeOutBeam, Engine::Component);

void FadeOutBeam::Describe(Engine::Type<FadeOutBeam>& type)
{
    type.Field("fadeDuration", &FadeOutBeam::fadeDuration, Engine::TemplateOnly)
        .Field("startingWidth", &FadeOutBeam::startingWidth, Engine::TemplateOnly);
}

void FadeOutBeam::OnEnable()
{
    if (const Ref<Engine::LineRenderer> line = GetComponent<Engine::LineRenderer>())
        StartSequence(Fade(line));
}

Engine::Sequence FadeOutBeam::Fade(Ref<Engine::LineRenderer> line)
{
    // A duration of zero or less skips the division and the loop, and the line goes straight to
    // width 0.
    if (fadeDuration > 0) {
        const float rate = 1 / fadeDuration;
        for (float faded = 0; faded < 1;) {
            // With the defaults, a frame of 0.1 seconds adds 0.2 to `faded`, so the width drops
            // from 0.5 to 0.4.
            line->startWidth = line->endWidth = startingWidth * (1 - faded);
            faded += Engine::Time::Delta() * rate;
            co_await Engine::NextFrame();
        }
    }
    line->startWidth = line->endWidth = 0;
}
