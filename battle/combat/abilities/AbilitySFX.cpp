/*
 * Plays one sound after a delay and can cut it off after a set duration. Init arms it, and Update
 * then takes it from Waiting through Playing to Done, where it stays until the next Init.
 */
#include "battle/combat/abilities/AbilitySFX.h"

#include "battle/world/audio/AudioManager.h"
#include "engine/media/AudioClip.h"

namespace Kestrix {

ENGINE_TYPE(AbilitySFX);

void AbilitySFX::Describe(Engine::Type<AbilitySFX>& type)
{
    type.Field("clip", &AbilitySFX::clip, Engine::TemplateOnly)
        .Field("delay", &AbilitySFX::delay, Engine::TemplateOnly)
        .Field("duration", &AbilitySFX::duration, Engine::TemplateOnly);
}

void AbilitySFX::Init()
{
    restDelay = delay;
    restDuration = duration;
    status = Status::Waiting;
    audioSourceIndex = -1;
    if (clip && delay <= 0)
        Play();
}

void AbilitySFX::Update()
{
    if (!clip)
        return;
    if (status == Status::Playing) {
        // The check comes before the subtraction, so the sound stops in the update after its time
        // has run out.
        if (restDuration <= 0)
            Stop();
        restDuration -= Engine::Time::Delta();
    } else if (status == Status::Waiting) {
        if (restDelay <= 0)
            Play();
        restDelay -= Engine::Time::Delta();
    }
}

void AbilitySFX::Play()
{
    audioSourceIndex = AudioManager::PlaySound2(clip);
    // Without a duration the status is Done at once, so Update never stops the clip.
    status = duration <= 0 ? Status::Done : Status::Playing;
}

void AbilitySFX::Stop()
{
    status = Status::Done;
    AudioManager::StopSound(clip, audioSourceIndex);
}

Ref<AbilitySFX> AbilitySFX::Clone() const
{
    Ref<AbilitySFX> clone = New<AbilitySFX>();
    clone->clip = clip;
    clone->delay = delay;
    clone->duration = duration;
    return clone;
}

} // namespace Kestrix
