#pragma once

#include "engine/media/VideoClip.h"
#include "engine/scene/Component.h"

#include <memory>

namespace Engine {

class AudioSource;
class AudioVoice;
class Camera;
class RenderTexture;
class Renderer;
class Texture;
class VideoDecoder;
class VideoScreen;
template <class T>
class Roster;

enum class VideoRenderMode { CameraFarPlane, CameraNearPlane, RenderTexture, MaterialOverride, ScriptOnly };
enum class VideoAspectRatio { FitInside, FitOutside, Stretch };
enum class VideoAudioOutput { None, AudioSource };

/// Plays a video clip on the real clock. Disabling it keeps its place, and hides and holds the picture.
class VideoPlayer : public Component {
public:
    static void Describe(Type<VideoPlayer>& type);

    VideoPlayer();
    ~VideoPlayer() override;

    Ref<VideoClip> Clip() const { return _clip; }
    /// Another clip stops the player.
    void SetClip(Ref<VideoClip> clip);

    /// Raises `prepareCompleted` late in the frame, once the player is enabled; never without a clip.
    void Prepare();
    /// Prepares first if need be. After the end it starts again.
    void Play();
    void Pause();
    /// Hides the picture and drops what was prepared.
    void Stop();
    bool IsPrepared() const { return _decoder != nullptr; }
    /// From Play on, also while it is still preparing.
    bool IsPlaying() const { return _playing && IsActiveAndEnabled(); }
    /// Seconds into the clip.
    double Time() const { return _time; }
    /// The present picture; null until prepared.
    Ref<Texture> Picture() const;
    /// For the frame loop.
    static void UpdateAll();

    VideoRenderMode renderMode = VideoRenderMode::CameraFarPlane;
    VideoAspectRatio aspectRatio = VideoAspectRatio::FitInside;
    Ref<Camera> targetCamera;
    Ref<RenderTexture> targetTexture;
    Ref<Renderer> targetRenderer; ///< By default the one on its own object.
    VideoAudioOutput audioOutputMode = VideoAudioOutput::AudioSource;
    Ref<AudioSource> targetAudioSource; ///< Gives the sound track its volume and mixer group.
    float playbackSpeed = 1;            ///< From 0 to 10.
    bool isLooping = false;
    bool playOnEnable = true;
    bool waitForFirstFrame = true; ///< The frame in which it is prepared does not count as played.
    bool skipOnDrop = true;        ///< When late, skip pictures; else slow down.
    Event<Ref<VideoPlayer>> prepareCompleted;
    /// At each end of the clip. Unless it loops, the player has stopped playing and keeps the last picture.
    Event<Ref<VideoPlayer>> loopPointReached;

private:
    friend class Roster<VideoPlayer>;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { Stop(); }

    void Advance(float seconds);
    void Present();
    void FinishPreparing();
    void PlayOn(float seconds);
    void FollowWithSound();
    void StopSound();
    float Speed() const;

    Ref<VideoClip> _clip;
    std::unique_ptr<VideoDecoder> _decoder;
    std::unique_ptr<VideoScreen> _screen;
    Ref<AudioVoice> _voice;
    double _time = 0;
    bool _preparing = false;
    bool _playing = false;
    bool _shown = false;
    bool _inRoster = false;
};

} // namespace Engine
