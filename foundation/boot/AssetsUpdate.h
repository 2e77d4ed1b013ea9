/*
 * Declares a boot view that is also a scene component, so that start-up can drive it through
 * IBootView while the engine fills its fields and calls its handlers. The dialog's state is its
 * object's active flag together with the two stored actions.
 */
#pragma once

#include "engine/scene/SceneObject.h"
#include "foundation/boot/IBootView.h"

namespace Engine {
class Button;
class Image;
class Text;
} // namespace Engine

/// The update screen. Its template sets the fields, and wires the dialog's buttons to OnConfirm and OnCancel.
class AssetsUpdate : public Engine::Component, public IBootView {
public:
    static void Describe(Engine::Type<AssetsUpdate>& type);

    void HideHint() override;
    void Init() override;
    void Hint(const std::string& content) override;
    void UpdateBegin() override;
    void UpdateDone() override;
    void UpdateProgress(const std::string& text, const std::string& text2, const std::string& text3,
                        float value) override;
    // The arguments are taken by value so that they live in the coroutine's own frame and outlast
    // the caller's temporaries.
    Engine::Sequence ShowConfirm(std::string title, std::string content, Engine::Action confirm,
                                 Engine::Action cancel) override;

    void OnConfirm() { Answer(onConfirm); }
    void OnCancel() { Answer(onCancel); }

private:
    void OnStart() override;
    void JoinBottomLayer();
    void ShowLabels();
    void Answer(Engine::Action& action);

    Ref<Engine::Text> _hintText;
    Ref<Engine::Text> _hintVer;
    Ref<Engine::Text> _hintSpeed;
    Ref<Engine::SceneObject> _slider; ///< The template's own business, as is its fill.
    Ref<Engine::Image> _sliderFill;
    Ref<Engine::SceneObject> confirmObj;
    Ref<Engine::Text> confirmTitle;
    Ref<Engine::Text> confirmContent;
    Ref<Engine::Button> confirmBtn;
    Ref<Engine::Button> cancelBtn;
    // Set by ShowConfirm and emptied by Answer; empty means that the matching button is hidden.
    Engine::Action onConfirm;
    Engine::Action onCancel;
};
