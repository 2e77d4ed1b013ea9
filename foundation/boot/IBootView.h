#pragma once

#include "engine/scene/Sequence.h"

/// What the player sees while the app starts and updates.
class IBootView {
public:
    virtual void HideHint() = 0;
    virtual void Init() = 0;
    virtual void Hint(const std::string& content) = 0;
    virtual void UpdateBegin() = 0;
    virtual void UpdateDone() = 0;
    /// The hint, speed and version lines, and the share done.
    virtual void UpdateProgress(const std::string& text, const std::string& text2, const std::string& text3,
                                float value) = 0;
    /// Lasts until the dialog is over. A button is offered only where its action is set.
    virtual Engine::Sequence ShowConfirm(std::string title, std::string content, Engine::Action confirm,
                                         Engine::Action cancel) = 0;
    /// Whether dialogs confirm themselves, with no player to choose: a confirm that restarts would then loop.
    virtual bool ConfirmsItself() const { return false; }

protected:
    virtual ~IBootView() = default;
};
