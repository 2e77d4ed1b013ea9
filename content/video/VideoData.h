#pragma once

#include "engine/Engine.h"
#include "engine/media/VideoPlayer.h"

/// One row of the video table.
struct VideoResmap {
    int sn = 0;
    std::string name;  ///< The clip's key in the object map.
    bool loop = false; ///< Playback does not consult it.
    Engine::VideoRenderMode mode = Engine::VideoRenderMode::CameraFarPlane;
};

/// One of the video manager's players, and what it is doing.
class VideoData : public Engine::Object {
public:
    using EndBack = Engine::Callback<void(Ref<Engine::VideoPlayer>)>;

    static constexpr int NoVideo = -1;

    static void Describe(Engine::Type<VideoData>& type);

    int videoID = 0; ///< The player's index.
    Ref<Engine::VideoPlayer> player;
    Ref<Engine::VideoClip> clip;
    double time = 0; ///< On the last video of a play: the seconds of all its clips.
    bool isUsing = false;
    bool isReady = false; ///< Prepared, and not yet started.
    bool isPlay = false;  ///< Asked to play before it was prepared.
    bool isEnd = false;
    int videoSn = NoVideo;
    EndBack onEnd; ///< When it ends as the last video of a play.
    bool resumeOnFocus = false;
};
