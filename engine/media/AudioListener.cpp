/*
 * Keeps the enabled listeners in the order of their enabling, so that when the current one is
 * disabled the next oldest takes over.
 */
#include "engine/media/AudioListener.h"

#include "engine/Engine.h"

namespace Engine {

ENGINE_TYPE(AudioListener, Component);

namespace {

std::vector<Ref<AudioListener>> listeners;

} // namespace

Ref<AudioListener> AudioListener::Current()
{
    return listeners.empty() ? nullptr : listeners.front();
}

void AudioListener::OnEnable()
{
    listeners.emplace_back(this);
}

void AudioListener::OnDisable()
{
    std::erase(listeners, this);
}

} // namespace Engine
