#pragma once

#include "engine/scene/SceneObject.h"
#include "tests/support/ScriptedTest.h"

namespace Testing {

/// An app package with the two start-up scenes and scripts that note each hook, as `hooks`, with its frame.
class BootFixture : public ScriptedTest {
protected:
    static const std::string InitScript;

    BootFixture();

    /// The bytes of "kiv2/update": a screen with the labels "Hint", "Title" and "Content" and the buttons "Yes" and
    /// "No".
    static std::string UpdateBundle();
    /// Loads the splash scene. Logging is on and the SDK is the stub, unless `appTxt` says otherwise.
    void Launch(const std::string& appTxt);
    /// Until `g_app_start` has run in the present Lua state.
    bool RunUntilStarted();
    std::string GameLog() const;
    /// How often the start scene has been set up.
    int BootCount() const;
};

} // namespace Testing
