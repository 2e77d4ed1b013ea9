#pragma once

#include "content/video/VideoData.h"

class UIRawImage;

/// Plays full-screen videos over the screens, singly or as a splice of several in a row, in front of a black overlay
/// that swallows touches. Videos are known by their ids in the video table.
class VideoManager : public Engine::Component {
public:
    /// A tab table in the data folder or the app package: id, remark, resource key, render mode, loop flag.
    static constexpr const char* TableFile = "videos.txt";

    static void Describe(Engine::Type<VideoManager>& type);

    /// Makes the manager under the UI root and loads its table, unless there is one already.
    static void Init();
    Engine::Sequence OnInit();
    /// Prepares each video on a free player. `time` is the playback speed.
    void DOInit(const std::vector<int>& snList, const std::string& moduleName, float time, bool loop);
    /// Plays the prepared ones among the videos, at the speed `time`. Answers the last of them, or null.
    Ref<VideoData> DOPlay(const std::vector<int>& snList, float time);
    void DOStop(const std::vector<Ref<Engine::VideoPlayer>>& playersList);
    void DOStopAll();

    // Each answers the first record that fits, in player order, or null.
    Ref<VideoData> GetDataByPlayer(const Ref<Engine::VideoPlayer>& player) const;
    Ref<VideoData> GetDataByClip(const Ref<Engine::VideoClip>& clip) const;
    Ref<VideoData> GetDataByID(int id) const;
    Ref<VideoData> GetEmptyVideo() const;
    void Clear() { _dataDir.Clear(); }

    static inline Ref<VideoManager> instance;

private:
    static constexpr int _limit = 8;

    void OnCreate() override;
    void OnFocus(bool focused) override;
    void OnDestroy() override;

    void AddPlayer(int index);
    void LoadTable();
    /// Null, with an error in the log, for an id that the table lacks.
    const VideoResmap* FindRow(int sn) const;
    void Prepare(VideoData& data, const VideoResmap& row, const std::string& moduleName, float speed, bool loop);
    void StartPlay(const std::vector<Ref<VideoData>>& videos, bool isSplice);
    /// Whether further videos of the splice follow this player's.
    bool IsInsideSplice(const Ref<Engine::VideoPlayer>& player) const;
    void Forget(VideoData& data);
    void ShowOverlay(bool shown);

    // The players' events.
    void PrepareFunc(Ref<Engine::VideoPlayer> player);
    void StartFunc(Ref<Engine::VideoPlayer> player);
    void LoopFunc(Ref<Engine::VideoPlayer> player);
    void LoopPointFunc(Ref<Engine::VideoPlayer> player);
    void ClearAllFunc(Ref<Engine::VideoPlayer> player);
    void StopListeningForEnd(Engine::VideoPlayer& player);

    std::unordered_map<int, VideoResmap> _resmapVideo;
    std::vector<Ref<VideoData>> _videoDir; ///< By player index.
    Ref<UIRawImage> _rawImg;
    List<Ref<Engine::VideoPlayer>> _v_player;         ///< The splice. It stays after its end, until a stop.
    Engine::OrderedMap<int, Ref<VideoData>> _dataDir; ///< The prepared and playing videos, by id.
    bool _spliceIsOver = false;
};
