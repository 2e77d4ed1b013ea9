#pragma once

#include "tests/support/WebServer.h"

#include <string>

namespace Testing {

/// Publishes a source folder and asks for its first scene, as the app does. `folder` gets "package", "data" and
/// "server", which is what `server` must serve.
void StartGame(const std::string& source, const std::string& folder, const WebServer& server);

/// The sample, started up to its menu. It needs a fresh headless engine, and the project's root as the working folder.
/// Whatever goes wrong throws.
class SampleSoak {
public:
    /// What a battle must not leave behind.
    struct Counts {
        int objects;
        int bundles;
        int luaReferences;
    };

    /// `folder` is as for StartGame.
    explicit SampleSoak(const std::string& folder);

    /// Each from the menu and back to it, as tests/sample/soak.lua plays them: won, lost and given up in turn.
    void PlayBattles(int count);
    /// Runs a script of the project's beside the sample's own. Its errors name it by its path.
    static void RunScript(const std::string& path);
    /// Once the scripts' garbage has gone.
    Counts Count();

private:
    WebServer _server;
};

} // namespace Testing
