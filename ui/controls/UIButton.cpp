/*
 * Layers module events, badge counting, sound and a scale animation over the framework's button. A
 * press shrinks the target; a release swells it to maxSize and then settles it at normal.
 * HavePressed remembers the shrink, so that either a release or disabling the button undoes it.
 * ScaleTo keeps a single tween and starts none before OnStart has run.
 */
#include "ui/controls/UIButton.h"

#include "engine/tween/Tween.h"

ENGINE_TYPE(UIButton, Engine::Button);

void UIButton::Describe(Engine::Type<UIButton>& type)
{
    DescribeReporting(type);
    DescribeBadge(type);
    type.Field("soundPath", &UIButton::soundPath)
        .Field("isScale", &UIButton::isScale)
        .Field("tweenTarget", &UIButton::tweenTarget, Engine::TemplateOnly)
        .Field("pressed", &UIButton::pressed, Engine::TemplateOnly)
        .Field("maxSize", &UIButton::maxSize, Engine::TemplateOnly)
        .Field("normal", &UIButton::normal, Engine::TemplateOnly)
        .Field("duration", &UIButton::duration, Engine::TemplateOnly)
        .Field("PressedToMaxDuration", &UIButton::PressedToMaxDuration, Engine::TemplateOnly)
        .Field("MaxToNormalDuration", &UIButton::MaxToNormalDuration, Engine::TemplateOnly)
        .Method("AddListener", &UIButton::AddListener, Engine::Defaults(nullptr))
        .Method("RemoveListener", &UIButton::RemoveListener)
        .Holds(&UIButton::_tween);
}

void UIButton::AddListener(ParamsAction action, List<Engine::Any> values)
{
    onClick.Add([action, values] { action(values); });
}

void UIButton::OnPointerClick(Engine::PointerEventData& event)
{
    Button::OnPointerClick(event);
    if (!Reports())
        return;
    Report(UIEVENT::UIBUTTON_CLICK, 0);
    CountBadgeClick();
    PlaySound(soundPath);
}

void UIButton::OnPointerDown(Engine::PointerEventData& event)
{
    Button::OnPointerDown(event);
    if (!Reports())
        return;
    Report(UIEVENT::UIBUTTON_PRESS, PressPhase::Down);
    // A button that its script has just disabled will hear of no release.
    if (isScale && IsActive()) {
        // With a normal scale of 2 and the default pressed of 0.94, the target shrinks to 1.88.
        ScaleTo(Vector3::Scale(pressed, normal), duration);
        HavePressed = true;
    }
}

void UIButton::OnPointerUp(Engine::PointerEventData& event)
{
    Button::OnPointerUp(event);
    // Read before reporting, because the script may disable the button or destroy the module
    // during the report.
    const bool reports = Reports();
    if (reports)
        Report(UIEVENT::UIBUTTON_PRESS, PressPhase::Up);
    // A button that shrank must grow back even if it has stopped being interactable since the
    // press.
    if (HavePressed || (reports && isScale))
        PlayRelease();
}

void UIButton::OnCreate()
{
    Button::OnCreate();
    FindBadgeLogic();
}

void UIButton::OnEnable()
{
    Button::OnEnable();
    SetBadgeEnabled(true);
}

void UIButton::OnStart()
{
    // Only the first start reads the scale. Later the target may be in mid-animation, and a
    // shrunken scale would become the normal one.
    if (!std::exchange(mStarted, true)) {
        if (!tweenTarget)
            tweenTarget = GetTransform();
        normal = tweenTarget->LocalScale();
    }
    FindModule(*this);
}

void UIButton::OnDisable()
{
    Button::OnDisable();
    SetBadgeEnabled(false);
    if (HavePressed)
        PlayRelease();
}

void UIButton::ScaleTo(Vector3 scale, float seconds)
{
    // Two tweens running at once would both write the target's scale.
    if (_tween)
        _tween->Kill();
    _tween = mStarted && tweenTarget ? Engine::Tween::Scale(*tweenTarget, scale, seconds) : nullptr;
}

void UIButton::PlayRelease()
{
    HavePressed = false;
    ScaleTo(Vector3::Scale(maxSize, normal), PressedToMaxDuration);
    // Null before the start or without a target, and then there is nothing to settle.
    if (_tween)
        _tween->OnComplete({this, &UIButton::SettleScale});
}
