#pragma once

#include "engine/device/InputRecording.h"

#include <optional>

namespace Engine::MainLoop {

/// Runs frames until Application::Quit, or until `frameLimit` have run. With a window they come at the app's target
/// rate; headless they come as fast as they go.
void Run(const InputRecording& input = {}, std::optional<int> frameLimit = {});

} // namespace Engine::MainLoop
