/*
 * Runs a number from a start to a target along a curve and shows it as shortened text. `Play`
 * stores both ends and sets `m_IsPlay`; each frame then adds its time and shows the curve's value,
 * until `duration` is reached and the target itself is shown.
 */
#include "render/displays/AnimNumber.h"

#include "foundation/logging/Debugger.h"
#include "ui/text/UIText.h"

ENGINE_TYPE(AnimNumber, Engine::Component);

namespace {

// The first band whose `from` is reached wins, so they must stand from largest to smallest.
// Division drops the rest: 1234567 becomes 1234K.
struct Band {
    std::int64_t from;
    std::int64_t divisor;
    const char* suffix;
};

// The first bound is 10^12 in single precision.
constexpr Band Bands[] = {
    {999'999'995'904, 1'000'000'000, "B"}, {1'000'000'000, 1'000'000, "M"}, {1'000'000, 1'000, "K"}};

} // namespace

void AnimNumber::Describe(Engine::Type<AnimNumber>& type)
{
    type.Field("duration", &AnimNumber::duration)
        .Field("animCurve", &AnimNumber::animCurve)
        .Field("limitValue", &AnimNumber::limitValue)
        .Method("Play", &AnimNumber::Play)
        .Method("FormatNum", &AnimNumber::FormatNum)
        .Holds(&AnimNumber::m_Text);
}

void AnimNumber::OnCreate()
{
    m_Text = GetComponent<UIText>();
}

void AnimNumber::OnFrame()
{
    if (m_IsPlay)
        UpdateData(Engine::Time::Delta());
}

void AnimNumber::Play(int startNum, int target)
{
    // Refused before anything is stored, so a count already running goes on.
    if (duration < 0)
        return Debugger::LogError("动画持续时间不能小于0");
    m_StartValue = startNum;
    m_TargetValue = target;
    m_StartTime = 0;
    m_IsPlay = true;
}

void AnimNumber::UpdateData(float deltaTime)
{
    m_StartTime += deltaTime;
    // A duration of 0 ends here at the first update, before the division below.
    if (m_StartTime >= duration) {
        m_IsPlay = false;
        return Show(m_TargetValue);
    }
    // Subtracted in 64 bits, since the distance between two ints can overflow an int.
    const auto span = static_cast<float>(std::int64_t{m_TargetValue} - m_StartValue);
    const float progress = animCurve.Evaluate(m_StartTime / duration);
    Show(Engine::Math::ToInt<std::int64_t>(progress * span + static_cast<float>(m_StartValue)));
}

void AnimNumber::Show(std::int64_t value) const
{
    if (m_Text)
        m_Text->SetText(FormatNum(value));
}

std::string AnimNumber::FormatNum(std::int64_t value) const
{
    // Negative numbers reach no band and are written in full.
    for (const Band& band : Bands)
        if (value >= band.from)
            return std::to_string(value / band.divisor) + band.suffix + limitValue;
    return std::to_string(value) + limitValue;
}
