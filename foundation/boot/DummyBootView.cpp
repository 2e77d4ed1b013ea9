/*
 * Replaces each visible step of start-up with a log line, and drops the progress values.
 */
#include "foundation/boot/DummyBootView.h"

#include "foundation/logging/Debugger.h"

void DummyBootView::Init()
{
    Debugger::Log("UpdateViewInit");
}

void DummyBootView::Hint(const std::string& content)
{
    Debugger::Log(content);
}

void DummyBootView::UpdateBegin()
{
    Debugger::Log("UpdateBegin");
}

void DummyBootView::UpdateProgress(const std::string&, const std::string&, const std::string&, float)
{
    Debugger::Log("UpdateProgress");
}

Engine::Sequence DummyBootView::ShowConfirm(std::string title, std::string content, Engine::Action confirm,
                                            Engine::Action)
{
    Debugger::Log("Show Confirm {0} {1}", title, content);
    co_await Engine::NextFrame();
    // Confirm runs before the sequence ends, so its effects are there when the awaiting code
    // resumes. The cancel action is never called.
    if (confirm)
        confirm();
}
