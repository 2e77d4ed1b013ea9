/*
 * Registers the record's type and describes its fields by name, all read-only save the end
 * callback, which is for scripts only; resumeOnFocus is left out of the description.
 */
#include "content/video/VideoData.h"

ENGINE_TYPE(VideoData);

void VideoData::Describe(Engine::Type<VideoData>& type)
{
    using Engine::ReadOnly;
    type.Field("videoID", &VideoData::videoID, ReadOnly)
        .Field("player", &VideoData::player, ReadOnly)
        .Field("clip", &VideoData::clip, ReadOnly)
        .Field("time", &VideoData::time, ReadOnly)
        .Field("isUsing", &VideoData::isUsing, ReadOnly)
        .Field("isReady", &VideoData::isReady, ReadOnly)
        .Field("isPlay", &VideoData::isPlay, ReadOnly)
        .Field("isEnd", &VideoData::isEnd, ReadOnly)
        .Field("videoSn", &VideoData::videoSn, ReadOnly)
        .Field("onEnd", &VideoData::onEnd, Engine::ScriptOnly);
}
