#pragma once

#include <vector>

/// Where sound goes. The sound device is opened when the first sound plays, unless the app is headless.
namespace Engine::AudioOutput {

inline constexpr int LoopbackRate = 48000;

/// From now until the engine shuts down, sound is mixed on demand, by Render. Call it before anything plays.
void OpenLoopback();
/// Mixes that much sound: left and right samples in turn. Throws without the loopback output.
std::vector<float> Render(float seconds);

/// Opens the device if it is due. False when there is no output.
bool Open();
/// Rises whenever the output closes, which frees its sources and buffers.
int Generation();

} // namespace Engine::AudioOutput
