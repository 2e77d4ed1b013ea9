/*
 * Shows start-up's hint, speed and version lines and its confirm dialog by switching scene objects
 * on and off. The calls that write or show a part go through the helpers below, which skip a part
 * that is gone. ShowConfirm stores the two actions and waits; a button's handler runs one of them
 * through Answer and hides the dialog, and that hiding is what ends the wait.
 */
#include "foundation/boot/AssetsUpdate.h"

#include "engine/Engine.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "ui/screens/UIManager.h"

ENGINE_TYPE(AssetsUpdate, Engine::Component);

namespace {

// The scripts destroy the screen when they take over, which may be before start-up's last call to it.

void Show(const Ref<Engine::SceneObject>& object, bool shown)
{
    if (object)
        object->SetActive(shown);
}

void ShowOwner(const Ref<Engine::Component>& part, bool shown)
{
    if (part)
        Show(part->Owner(), shown);
}

void Write(const Ref<Engine::Text>& label, const std::string& text)
{
    if (label)
        label->SetText(text);
}

} // namespace

void AssetsUpdate::Describe(Engine::Type<AssetsUpdate>& type)
{
    type.Field("_hintText", &AssetsUpdate::_hintText, Engine::TemplateOnly)
        .Field("_hintVer", &AssetsUpdate::_hintVer, Engine::TemplateOnly)
        .Field("_hintSpeed", &AssetsUpdate::_hintSpeed, Engine::TemplateOnly)
        .Field("_slider", &AssetsUpdate::_slider, Engine::TemplateOnly)
        .Field("_sliderFill", &AssetsUpdate::_sliderFill, Engine::TemplateOnly)
        .Field("confirmObj", &AssetsUpdate::confirmObj, Engine::TemplateOnly)
        .Field("confirmTitle", &AssetsUpdate::confirmTitle, Engine::TemplateOnly)
        .Field("confirmContent", &AssetsUpdate::confirmContent, Engine::TemplateOnly)
        .Field("confirmBtn", &AssetsUpdate::confirmBtn, Engine::TemplateOnly)
        .Field("cancelBtn", &AssetsUpdate::cancelBtn, Engine::TemplateOnly)
        .Method("OnConfirm", &AssetsUpdate::OnConfirm, Engine::TemplateOnly)
        .Method("OnCancel", &AssetsUpdate::OnCancel, Engine::TemplateOnly)
        .Holds(&AssetsUpdate::onConfirm, &AssetsUpdate::onCancel);
}

// Only the hint line is left as the template has it: the version line, the speed line and the
// dialog stay hidden until a later call shows them.
void AssetsUpdate::OnStart()
{
    JoinBottomLayer();
    UpdateDone();
}

// Keeping the local pose and then resetting scale and position puts the screen at the layer's
// origin at the layer's own scale. It can run repeatedly, as OnStart and Init both call it.
void AssetsUpdate::JoinBottomLayer()
{
    GetTransform().SetParent(UIManager::instance->GetLayer(0), Engine::Keep::LocalPose);
    GetTransform().SetLocalScale(Vector3::One);
    GetTransform().SetLocalPosition(Vector3::Zero);
}

void AssetsUpdate::Init()
{
    JoinBottomLayer();
    ShowOwner(GetTransform().Find("Sorting/notice"), false);
    ShowOwner(_hintText, true);
}

void AssetsUpdate::HideHint()
{
    ShowOwner(_hintText, false);
}

void AssetsUpdate::Hint(const std::string& content)
{
    Write(_hintText, content);
}

void AssetsUpdate::UpdateBegin()
{
    Engine::Log::Info("AssetsUpdate UpdateBegin");
    ShowLabels();
    Show(confirmObj, false);
}

void AssetsUpdate::UpdateDone()
{
    ShowOwner(_hintVer, false);
    ShowOwner(_hintSpeed, false);
    Show(confirmObj, false);
}

void AssetsUpdate::UpdateProgress(const std::string& text, const std::string& text2, const std::string& text3, float)
{
    // Shown on each report, because an earlier UpdateDone or HideHint may have hidden them, as
    // when a repair follows the update. The share done is not used here.
    ShowLabels();
    Write(_hintText, text);
    Write(_hintSpeed, text2);
    Write(_hintVer, text3);
}

void AssetsUpdate::ShowLabels()
{
    for (const Ref<Engine::Text>& label : {_hintText, _hintVer, _hintSpeed})
        ShowOwner(label, true);
}

// A dialog with a confirm and no cancel shows one button; with neither, nothing in it can be
// answered and the wait lasts as long as the dialog stays active.
Engine::Sequence AssetsUpdate::ShowConfirm(std::string title, std::string content, Engine::Action confirm,
                                           Engine::Action cancel)
{
    Write(confirmTitle, title);
    Write(confirmContent, content);
    ShowOwner(confirmBtn, static_cast<bool>(confirm));
    ShowOwner(cancelBtn, static_cast<bool>(cancel));
    onConfirm = confirm;
    onCancel = cancel;
    Show(confirmObj, true);
    // The check comes after the wait, so at least one frame end passes. A dialog destroyed in the
    // meantime ends the wait without running either action.
    do
        co_await Engine::EndOfFrame();
    while (confirmObj && confirmObj->ActiveSelf());
}

void AssetsUpdate::Answer(Engine::Action& action)
{
    // The slot is emptied before the call, so an action runs once for each time it is set. It has
    // returned by the time the dialog is hidden, so whoever awaits ShowConfirm goes on after its
    // effects.
    std::exchange(action, nullptr)();
    Show(confirmObj, false);
}
