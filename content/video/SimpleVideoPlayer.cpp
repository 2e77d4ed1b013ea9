/*
 * Connects a video player with the audio source found beside it at start, and can release the
 * texture that the player draws to.
 */
#include "content/video/SimpleVideoPlayer.h"

#include "engine/graphics/RenderTexture.h"
#include "engine/media/AudioSource.h"
#include "engine/media/VideoPlayer.h"

ENGINE_TYPE(SimpleVideoPlayer, Engine::Component);

void SimpleVideoPlayer::Describe(Engine::Type<SimpleVideoPlayer>& type)
{
    type.Holds(&SimpleVideoPlayer::m_Player);
}

void SimpleVideoPlayer::OnStart()
{
    m_Player = GetComponent<Engine::VideoPlayer>();
    // Only works once m_Player is set, as ReleaseTarget does nothing without a player.
    ReleaseTarget();
    if (m_Player)
        m_Player->targetAudioSource = GetComponent<Engine::AudioSource>();
}

void SimpleVideoPlayer::ReleaseTarget()
{
    if (m_Player && m_Player->targetTexture)
        m_Player->targetTexture->Release();
}
