#pragma once

#include "engine/animation/AnimationClip.h"

namespace Engine {

/// The tracks of a glTF file's animation of that name, or of its first one. They are mirrored in x as meshes are, and
/// their paths are the names of the nodes from the top down. Throws on a bad file.
std::vector<AnimationTrack> ReadGltfTracks(ByteSpan file, std::string_view animationName = {});

} // namespace Engine
