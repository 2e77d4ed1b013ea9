/*
 * Shows short messages as copies of a hidden template, the newest at the template's place and
 * older ones pushed up a line each. Display hands the text to the live instance, Post moves the
 * stack and adds a copy, and Live takes that copy through zoom, hold and removal. Movement and
 * scaling are separate Glide sequences that run beside Live, so its waits have to cover their
 * durations.
 */
#include "battle/world/hud/UIMessage.h"

#include "battle/world/hud/UIMainControl.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/text/Text.h"

namespace Kestrix_UI {
namespace {

constexpr float LineHeight = 20;
constexpr float SlideSeconds = 0.15f;
constexpr float ZoomScale = 1.1f;
constexpr float ZoomInSeconds = 0.1f;
constexpr float ZoomOutSeconds = 0.2f;
constexpr float HoldSeconds = 1.25f;
constexpr float LeaveScale = 0.5f;
constexpr float LeaveSeconds = 0.5f;
constexpr float RemoveSeconds = 0.75f;

const Engine::ResetHook reset([] { UIMessage::instance = nullptr; });

// The setter is passed in so that one loop serves both position and scale. It advances on unscaled
// time and divides by the duration, which must be above zero. The target may be destroyed during a
// wait, hence the repeated test.
Engine::Sequence Glide(Ref<Engine::Transform> target, void (Engine::Transform::*set)(Vector3), Vector3 from, Vector3 to,
                       float duration)
{
    for (float t = 0; t < 1 && target; t += Engine::Time::UnscaledDelta() / duration) {
        (*target.*set)(Vector3::Lerp(from, to, t));
        co_await Engine::NextFrame();
    }
    if (target)
        (*target.*set)(to);
}

} // namespace

ENGINE_TYPE(UIMessage, Engine::Component);

void UIMessage::Describe(Engine::Type<UIMessage>& type)
{
    type.Field("enableZoom", &UIMessage::enableZoom)
        .Field("fadeOut", &UIMessage::fadeOut)
        .Field("scaleDown", &UIMessage::scaleDown)
        .Field("msgObj", &UIMessage::msgObj)
        .Holds(&UIMessage::msgTList);
}

void UIMessage::Display(const std::string& message, Color color)
{
    if (instance && instance->msgObj)
        instance->Post(message, color);
}

void UIMessage::OnCreate()
{
    instance = this;
    Owner().GetOrAddComponent<Engine::CanvasGroup>();
    if (const auto rect = Engine::RectTransform::Of(*this))
        rect->SetAnchoredPosition({});
}

void UIMessage::OnStart()
{
    if (!msgObj)
        return;
    msgObj->SetActive(false);
    // Put on the template so that the copies bring their own group, which Live needs for fading.
    const auto group = msgObj->GetOrAddComponent<Engine::CanvasGroup>();
    group->SetAlpha(1);
    group->SetInteractable(false);
    group->SetBlocksRaycasts(false);
    if (const auto text = msgObj->GetComponent<Engine::Text>())
        defaultColor = text->GetColor();
}

void UIMessage::Post(const std::string& message, Color color)
{
    // Runs before the new copy joins the list. With three older messages, the oldest goes 60 units
    // above the template, the next 40 and the latest 20.
    int linesAbove = msgTList.Count();
    for (const Ref<Engine::Transform>& older : msgTList) {
        const Vector3 place =
            msgObj->GetTransform().LocalPosition() + Vector3::Up * (LineHeight * static_cast<float>(linesAbove--));
        StartSequence(Glide(older, &Engine::Transform::SetLocalPosition, older->LocalPosition(), place, SlideSeconds));
    }

    const Ref<Engine::SceneObject> copy = UI::Clone(*msgObj, "message" + std::to_string(msgCounter++));
    if (const auto text = copy->GetComponent<Engine::Text>()) {
        Engine::RectTransform::Of(*text)->SetSizeDelta({});
        // A clear colour is the default argument of Display, so it selects the template's colour.
        text->SetColor(color == Color::Clear ? defaultColor : color);
        text->SetText(message);
    }
    copy->SetActive(true);
    msgTList.Add(copy->GetTransform());
    StartSequence(Live(copy->GetTransform()));
}

Engine::Sequence UIMessage::Live(Ref<Engine::Transform> message)
{
    if (enableZoom) {
        ScaleTo(*message, ZoomScale, ZoomInSeconds);
        // The one wait on game time: under a pause the message stays here. It outlasts the
        // 0.1-second zoom in, so the two scalings do not overlap.
        co_await Engine::Seconds(ZoomOutSeconds);
        ScaleTo(*message, 1, ZoomOutSeconds);
    }
    co_await Engine::RealSeconds(HoldSeconds);
    // Goes through UIMainControl and does nothing without a live one; the message is removed all
    // the same.
    if (fadeOut)
        UIMainControl::FadeOut(message->GetComponent<Engine::CanvasGroup>(), LeaveSeconds);
    if (scaleDown)
        ScaleTo(*message, LeaveScale, LeaveSeconds);
    // Longer than the half-second fade and shrink, so both can finish before the object goes.
    co_await Engine::RealSeconds(RemoveSeconds);
    // Leaves the list first, so that a later Post does not try to move a destroyed message. The
    // others keep their places until then.
    msgTList.Remove(message);
    Engine::Destroy(message->Owner());
}

void UIMessage::ScaleTo(Engine::Transform& message, float scale, float duration)
{
    // Starts from the present scale and returns at once; the caller does its own waiting.
    StartSequence(
        Glide(message, &Engine::Transform::SetLocalScale, message.LocalScale(), Vector3::One * scale, duration));
}

} // namespace Kestrix_UI
