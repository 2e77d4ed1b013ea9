/*
 * Shows elapsed or remaining time and reports when it runs out. SetTimer stores the range and the
 * shift between the two clocks; OnFrame then works out the value from the wall clock instead of
 * summing frame times, so slow frames cause no drift. Finish stops the count until the next
 * SetTimer.
 */
#include "ui/text/UIStampTimer.h"

#include "content/localization/Localization.h"
#include "engine/core/Time.h"

ENGINE_TYPE(UIStampTimer, Engine::Text);

namespace Math = Engine::Math;

void UIStampTimer::Describe(Engine::Type<UIStampTimer>& type)
{
    DescribeReporting(type);
    type.Method("SetTimer", &UIStampTimer::SetTimer).Method("GetTimeStamp", [](UIStampTimer&) {
        return GetTimeStamp();
    });
}

int UIStampTimer::GetTimeStamp()
{
    const std::int64_t now = Engine::Time::UnixMilliseconds();
    const double seconds = static_cast<double>(now) / 1000 + Engine::Time::UtcOffset(now);
    // It wraps in 2038, which the differences survive.
    return static_cast<int>(Math::ToInt<std::int64_t>(std::nearbyint(seconds)));
}

void UIStampTimer::SetTimer(int endTimeStamp, int duration, bool forward, int textID, int finishTextID)
{
    _startTimeStamp = Math::WrappingSubtract(endTimeStamp, duration);
    _endTimeStamp = endTimeStamp;
    // With an end of 1000, a duration of 60 and a wall clock at 5000, the start is 940 and the
    // offset -4060. Ten seconds later OnFrame gets 950, which shows as 10 forward or 50 backward.
    _timeStampOffset = Math::WrappingSubtract(_startTimeStamp, GetTimeStamp());
    _forward = forward;
    _textID = textID;
    _finishTextID = finishTextID;
    _started = true;
}

void UIStampTimer::OnFrame()
{
    if (!_started)
        return;
    const int now = Math::WrappingAdd(GetTimeStamp(), _timeStampOffset);
    const int value =
        _forward ? Math::WrappingSubtract(now, _startTimeStamp) : Math::WrappingSubtract(_endTimeStamp, now);
    // Shown before the check, so the last value stays on screen when there is no finish text.
    ShowTime(value);
    if (_forward ? value >= Math::WrappingSubtract(_endTimeStamp, _startTimeStamp) : value <= 0)
        Finish();
}

void UIStampTimer::ShowTime(int seconds)
{
    const auto value = static_cast<float>(seconds);
    // 3725 seconds give 1, 2 and 5, or "01:02:05" without a text id. Hours are not wrapped into
    // days: 90000 seconds give 25.
    const int hh = Math::ToInt(value / 60 / 60);
    const int mm = Math::ToInt(std::fmod(value / 60, 60.0f));
    const int ss = Math::ToInt(std::fmod(value, 60.0f));
    SetText(_textID > 0 ? Localization::Get(_textID, {hh, mm, ss}).value_or("")
                        : Engine::Strings::Format("{0:d2}:{1:d2}:{2:d2}", hh, mm, ss));
}

void UIStampTimer::Finish()
{
    // Cleared before the report, so that a SetTimer called while it is handled is not undone.
    _started = false;
    if (_finishTextID > 0)
        SetText(Localization::Get(_finishTextID).value_or(""));
    Report(UIEVENT::UITIMER_TIMERUNOUT, 0);
}
