#pragma once

#include "foundation/boot/IBootView.h"

/// Stands in for a missing update screen: it logs what it is asked to show, and confirms each dialog that has a confirm
/// a frame later.
class DummyBootView : public Engine::Object, public IBootView {
public:
    void HideHint() override {}
    void Init() override;
    void Hint(const std::string& content) override;
    void UpdateBegin() override;
    void UpdateDone() override {}
    void UpdateProgress(const std::string& text, const std::string& text2, const std::string& text3,
                        float value) override;
    Engine::Sequence ShowConfirm(std::string title, std::string content, Engine::Action confirm,
                                 Engine::Action cancel) override;
    bool ConfirmsItself() const override { return true; }
};
