#pragma once

#include "engine/core/math/Color.h"

#include <string>
#include <vector>

namespace Testing {

/// The files of a mono 440 Hz tone at a twentieth of full scale.
std::string WavTone(float seconds);
std::string OggTone(float seconds);

/// A Theora file of 64 x 32 pixels and ten frames a second. Each frame has its colour above and grey below. `sound`
/// is an Ogg file to carry along.
std::string TheoraVideo(const std::vector<Color>& frames, const std::string& sound = "");

/// Runs frames, mixing their sound on the loopback output, and answers the root mean square of the later half.
float HearLevel(int frames = 12);

} // namespace Testing
