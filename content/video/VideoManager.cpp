/*
 * Runs a fixed pool of players that all sit on the manager's own object. DOInit claims an idle
 * record for an id and starts the preparation, and DOPlay hooks the end events and starts the
 * first video. From there the players' events carry it on: a video inside a splice starts its
 * successor, while the last one calls back, frees its player and hides the overlay. _videoDir
 * keeps the records of the pool, _dataDir finds them by id. The table must be loaded before
 * DOInit, and DOPlay passes over ids that were not prepared.
 */
#include "content/video/VideoManager.h"

#include "content/packages/FSUtils.h"
#include "content/resources/ResourceManager.h"
#include "engine/graphics/Camera.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/events/Raycaster.h"
#include "foundation/config/TableHandler.h"
#include "ui/controls/UIRawImage.h"
#include "ui/fitting/FullScreen.h"
#include "ui/screens/UIManager.h"

#include <fmt/format.h>

using Engine::VideoPlayer;

ENGINE_TYPE(VideoManager, Engine::Component);

namespace {

constexpr int SortingOrder = 101;

enum Column { IdColumn = 0, KeyColumn = 2, ModeColumn = 3, LoopColumn = 4 };

// Init returns at once while a manager is set, so a reset has to drop the static handle.
const Engine::ResetHook reset([] { VideoManager::instance = nullptr; });

void LogEvent(const char* text, const VideoPlayer& player)
{
    Engine::Log::Info(text + (player.Clip() ? player.Clip()->name : ""));
}

template <class Field, class Value>
Ref<VideoData> FirstWith(const std::vector<Ref<VideoData>>& records, Field VideoData::*field, const Value& value)
{
    const auto found =
        std::ranges::find_if(records, [&](const Ref<VideoData>& data) { return (*data).*field == value; });
    return found == records.end() ? nullptr : *found;
}

} // namespace

void VideoManager::Describe(Engine::Type<VideoManager>& type)
{
    type.StaticField("instance", &instance)
        .StaticMethod("Init", &VideoManager::Init)
        .Method("OnInit", &VideoManager::OnInit)
        .Method("DOInit", &VideoManager::DOInit)
        .Method("DOPlay", &VideoManager::DOPlay)
        .Method("DOStop", &VideoManager::DOStop)
        .Method("DOStopAll", &VideoManager::DOStopAll)
        .Holds(&VideoManager::_videoDir, &VideoManager::_rawImg, &VideoManager::_v_player, &VideoManager::_dataDir);
}

void VideoManager::Init()
{
    if (instance)
        return;
    Engine::SceneObject& object =
        Engine::RectTransform::Create("VideoManager", UIManager::instance->GetUIRoot())->Owner();
    object.SetLayer(Engine::Layers::UI);
    const Ref<VideoManager> manager = object.AddComponent<VideoManager>();
    const Ref<Engine::Canvas> canvas = object.AddComponent<Engine::Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(SortingOrder);
    object.AddComponent<Engine::GraphicRaycaster>();
    manager->StartSequence(manager->OnInit());
}

void VideoManager::OnCreate()
{
    instance = this;
    _rawImg = Owner().AddComponent<UIRawImage>();
    ShowOverlay(false);
    Owner().AddComponent<FullScreen>();
    // Players are added in index order, so a record's videoID is also its place in _videoDir.
    for (int index = 0; index < _limit; ++index)
        AddPlayer(index);
}

void VideoManager::AddPlayer(int index)
{
    const Ref<VideoPlayer> player = Owner().AddComponent<VideoPlayer>();
    player->playOnEnable = false;
    player->renderMode = Engine::VideoRenderMode::CameraNearPlane;
    player->audioOutputMode = Engine::VideoAudioOutput::None;
    player->targetCamera = UIManager::instance->GetUICamera();
    player->aspectRatio = Engine::VideoAspectRatio::FitInside;
    player->SetEnabled(false);

    const Ref<VideoData> data = New<VideoData>();
    data->videoID = index;
    data->player = player;
    _videoDir.push_back(data);
}

void VideoManager::OnDestroy()
{
    if (instance == this)
        instance = nullptr;
    // The players' events hold handlers bound to this manager, so they are taken off first.
    // ClearAllFunc finds each record through _videoDir, which therefore is emptied only
    // afterwards.
    for (const Ref<VideoData>& data : _videoDir)
        ClearAllFunc(data->player);
    _resmapVideo.clear();
    _videoDir.clear();
    Clear();
}

Engine::Sequence VideoManager::OnInit()
{
    LoadTable();
    co_await Engine::NextFrame();
}

void VideoManager::LoadTable()
{
    const std::optional<Engine::Bytes> file = Tessar::FSUtils::LoadRaw(TableFile);
    const Ref<TableHandler> table = New<TableHandler>();
    if (!file || !table->OpenFromMemory(Engine::ByteSpan(*file)))
        return;
    for (int row = 0; row < table->GetRecordsNum(); ++row) {
        const auto number = [&](Column column) { return Engine::Strings::ParseInt(table->GetValue(row, column)); };
        const std::optional<int> sn = number(IdColumn);
        const std::optional<int> mode = number(ModeColumn);
        // Only the id and the mode can reject a row: a loop flag that is no number differs from 1
        // and counts as false. The first row of a repeated id stays, as try_emplace does not
        // overwrite.
        if (sn && mode)
            _resmapVideo.try_emplace(*sn, VideoResmap{*sn, table->GetValue(row, KeyColumn), number(LoopColumn) == 1,
                                                      static_cast<Engine::VideoRenderMode>(*mode)});
        else
            Engine::Log::Error(fmt::format("{}: the id or the mode of record {} is not a number", TableFile, row + 1));
    }
}

const VideoResmap* VideoManager::FindRow(int sn) const
{
    if (const auto row = _resmapVideo.find(sn); row != _resmapVideo.end())
        return &row->second;
    Engine::Log::Error(fmt::format("视频表中不存在ID为：{} 的视频！", sn));
    return nullptr;
}

// The limit is held against the list, not against the idle players. With six of eight in use, a
// list of three prepares two and then logs the error; those two stay prepared. An id missing from
// the table ends the loop in the same way.
void VideoManager::DOInit(const std::vector<int>& snList, const std::string& moduleName, float time, bool loop)
{
    if (std::ssize(snList) > _limit)
        return Engine::Log::Error("超过可同时预加载的视频数量！");
    for (const int sn : snList) {
        const VideoResmap* row = FindRow(sn);
        if (!row)
            return;
        const Ref<VideoData> data = GetEmptyVideo();
        if (!data)
            return Engine::Log::Error("当前无空闲视频播放器！");
        // A copy: an error of the load reaches the scripts, which may destroy the manager.
        Prepare(*data, VideoResmap(*row), moduleName, time, loop);
    }
}

void VideoManager::Prepare(VideoData& data, const VideoResmap& row, const std::string& moduleName, float speed,
                           bool loop)
{
    const Ref<Engine::VideoClip> clip = ResourceManager::instance->PlayVideo(row.name, moduleName);
    // A video that ended inside a splice is still known under its id.
    Forget(data);
    // Wipes what the record kept from its last video, onEnd included, so it has to come before the
    // new values are set.
    ClearAllFunc(data.player);

    VideoPlayer& player = *data.player;
    player.SetEnabled(true);
    player.renderMode = row.mode;
    player.SetClip(clip);
    player.playbackSpeed = speed;
    player.isLooping = loop;
    data.clip = clip;
    data.isUsing = true;
    data.videoSn = row.sn;
    _dataDir[row.sn] = data;
    player.prepareCompleted.Add({this, &VideoManager::PrepareFunc});
    player.Prepare();
}

// An id missing from the table ends the call with null before anything starts, but one that is
// merely not prepared is left out. The number of ids asked for decides on a splice: three ids with
// one prepared still make one.
Ref<VideoData> VideoManager::DOPlay(const std::vector<int>& snList, float time)
{
    const bool isSplice = snList.size() > 1;
    if (isSplice && !_v_player.IsEmpty()) {
        Engine::Log::Error("拼接视频存在！");
        return nullptr;
    }

    std::vector<Ref<VideoData>> videos;
    double length = 0;
    for (const int sn : snList) {
        if (!FindRow(sn))
            return nullptr;
        // Without its clip a video would never end, and the overlay would block touches for good.
        const Ref<VideoData>* found = _dataDir.Find(sn);
        if (!found || !(*found)->clip)
            continue;
        VideoData& data = **found;
        data.player->playbackSpeed = time;
        data.isPlay = data.isPlay || !data.player->IsPrepared();
        length += data.clip->Length();
        videos.emplace_back(data);
    }
    if (videos.empty())
        return nullptr;
    // Clips of 4 and 6 seconds give the last record a time of 10, whatever the playback speed; the
    // other records keep theirs.
    videos.back()->time = length;
    StartPlay(videos, isSplice);
    return videos.back();
}

void VideoManager::StartPlay(const std::vector<Ref<VideoData>>& videos, bool isSplice)
{
    if (isSplice)
        _spliceIsOver = false;
    for (const Ref<VideoData>& data : videos) {
        if (isSplice)
            _v_player.Add(data->player);
        StopListeningForEnd(*data->player);
        // `data` is a reference into `videos`, so the addresses agree for the last element alone;
        // with a copy none would match.
        const bool isLast = &data == &videos.back();
        data->player->loopPointReached.Add({this, isLast ? &VideoManager::LoopPointFunc : &VideoManager::LoopFunc});
    }
    StartFunc(videos.front()->player);
    videos.front()->player->Play();
}

void VideoManager::PrepareFunc(Ref<VideoPlayer> player)
{
    player->prepareCompleted.Remove({this, &VideoManager::PrepareFunc});
    LogEvent("<视频管理>预加载 -- 视频回调：", *player);
    const Ref<VideoData> data = GetDataByPlayer(player);
    if (!data)
        return;
    data->isReady = true;
    // The later videos of a splice have not been told to play: they wait for their turn.
    if (data->isPlay && player->IsPlaying())
        StartFunc(player);
}

void VideoManager::StartFunc(Ref<VideoPlayer> player)
{
    LogEvent("<视频管理>启动 -- 播放回调：", *player);
    if (const Ref<VideoData> data = GetDataByPlayer(player))
        data->isReady = false;
    ShowOverlay(true);
}

// Ends a video that has others after it. The record is free for DOInit from here on, even while
// the splice goes on, but it keeps its clip and id, which Prepare clears when it takes the player
// again.
void VideoManager::LoopFunc(Ref<VideoPlayer> player)
{
    StopListeningForEnd(*player);
    LogEvent("<视频管理>拼接视频节点 -- 视频回调：", *player);
    if (const Ref<VideoData> data = GetDataByPlayer(player))
        data->isPlay = data->isUsing = false;
    player->Stop();

    // A player that is no longer in the list gives -1, hence 0 here, which fails the test; the
    // first of a splice gives 1.
    const int next = _v_player.IndexOf(player) + 1;
    if (next > 0 && _v_player.HasIndex(next))
        _v_player[next]->Play();
    else
        ShowOverlay(false); // A stop has dissolved the splice.
}

void VideoManager::LoopPointFunc(Ref<VideoPlayer> player)
{
    StopListeningForEnd(*player);
    LogEvent("<视频管理>标准结束 -- 视频回调：", *player);
    const Ref<VideoData> data = GetDataByPlayer(player);
    if (!data)
        return;
    if (_v_player.Contains(player))
        _spliceIsOver = true;
    // Runs before ClearAllFunc, which drops onEnd. isUsing is still set when the callback starts,
    // so a DOInit made there takes another player than the one cleared below.
    Engine::Guarded([&] { data->onEnd(player); });
    ClearAllFunc(player);
    ShowOverlay(false);
    Forget(*data);
}

// Leaves videoSn and the entry in _dataDir alone. A caller that lets go of the video adds Forget,
// or like DOStopAll resets the ids itself.
void VideoManager::ClearAllFunc(Ref<VideoPlayer> player)
{
    player->prepareCompleted.Remove({this, &VideoManager::PrepareFunc});
    StopListeningForEnd(*player);
    player->SetClip(nullptr);
    if (const Ref<VideoData> data = GetDataByPlayer(player)) {
        data->clip = nullptr;
        data->onEnd = nullptr;
        data->isUsing = data->isReady = data->isPlay = data->isEnd = data->resumeOnFocus = false;
    }
}

void VideoManager::StopListeningForEnd(VideoPlayer& player)
{
    player.loopPointReached.Remove({this, &VideoManager::LoopFunc});
    player.loopPointReached.Remove({this, &VideoManager::LoopPointFunc});
}

void VideoManager::Forget(VideoData& data)
{
    // An id that was prepared twice belongs to the later player.
    if (const Ref<VideoData>* holder = _dataDir.Find(data.videoSn); holder && *holder == &data)
        _dataDir.Remove(data.videoSn);
    data.videoSn = VideoData::NoVideo;
}

bool VideoManager::IsInsideSplice(const Ref<VideoPlayer>& player) const
{
    // The players of a splice that is over may show other videos by now.
    return !_spliceIsOver && _v_player.Contains(player) && _v_player[_v_player.Count() - 1] != player;
}

void VideoManager::DOStop(const std::vector<Ref<VideoPlayer>>& playersList)
{
    for (const Ref<VideoPlayer>& player : playersList) {
        if (!player)
            continue;
        player->Stop();
        ClearAllFunc(player);
        // Asked before the list is cleared, for afterwards no player counts as inside a splice.
        // The clearing follows whichever player is stopped.
        if (!IsInsideSplice(player))
            ShowOverlay(false);
        _v_player.Clear();
        if (const Ref<VideoData> data = GetDataByPlayer(player))
            Forget(*data);
    }
}

void VideoManager::DOStopAll()
{
    // Each id is reset here directly and the whole of _dataDir is emptied at the end, so Forget is
    // not needed. The players are also disabled, until Prepare enables them again.
    for (const Ref<VideoData>& data : _videoDir) {
        data->player->Stop();
        ClearAllFunc(data->player);
        data->videoSn = VideoData::NoVideo;
        data->player->SetEnabled(false);
    }
    _v_player.Clear();
    ShowOverlay(false);
    Clear();
}

void VideoManager::OnFocus(bool focused)
{
    const bool isCovering = _rawImg && _rawImg->Enabled();
    for (const auto& [sn, data] : _dataDir) {
        VideoPlayer& player = *data->player;
        if (focused) {
            player.SetEnabled(true);
            // The exchange stands first so that the flag is used up even when the overlay is
            // hidden and nothing resumes.
            if (std::exchange(data->resumeOnFocus, false) && isCovering)
                player.Play();
        } else {
            // A second loss of focus finds the player paused already; the old flag is kept so that
            // it still resumes.
            data->resumeOnFocus = data->resumeOnFocus || player.IsPlaying();
            player.Pause();
            if (!isCovering)
                player.SetEnabled(false);
        }
    }
}

// Colour, texture and touch blocking are set at each call, so changes made to the image elsewhere
// last no longer than until the next one.
void VideoManager::ShowOverlay(bool shown)
{
    if (!_rawImg)
        return;
    _rawImg->SetEnabled(shown);
    _rawImg->SetColor(Color::Black);
    _rawImg->SetTexture(nullptr);
    _rawImg->SetRaycastTarget(true);
}

Ref<VideoData> VideoManager::GetDataByPlayer(const Ref<VideoPlayer>& player) const
{
    return FirstWith(_videoDir, &VideoData::player, player);
}

Ref<VideoData> VideoManager::GetDataByClip(const Ref<Engine::VideoClip>& clip) const
{
    return FirstWith(_videoDir, &VideoData::clip, clip);
}

Ref<VideoData> VideoManager::GetDataByID(int id) const
{
    return FirstWith(_videoDir, &VideoData::videoID, id);
}

Ref<VideoData> VideoManager::GetEmptyVideo() const
{
    return FirstWith(_videoDir, &VideoData::isUsing, false);
}
