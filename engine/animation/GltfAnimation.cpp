/*
 * Turns one animation of a glTF file into tracks for an AnimationClip and registers that as the
 * loader for both glTF endings. ReadGltfTracks parses the file, picks the animation and hands its
 * channels to ReadTrack with their samplers. ReadTrack gets the node's path from PathOf and passes
 * the keys one by one through MirroredKey.
 */
#include "engine/animation/GltfAnimation.h"

#include "engine/assets/Gltf.h"

namespace Engine {

namespace {

Ref<Asset> LoadClip(const AssetFile& file)
{
    const Ref<AnimationClip> clip = New<AnimationClip>();
    clip->tracks = ReadGltfTracks(file.bytes);
    clip->OnLoaded();
    return clip;
}

const AssetLoader textLoader(".gltf", typeid(AnimationClip), LoadClip);
const AssetLoader binaryLoader(".glb", typeid(AnimationClip), LoadClip);

// glTF nodes list their children, not their parent, so each step up searches the nodes for one
// that has this child. A Hand below Arm below Body gives "Body/Arm/Hand".
std::string PathOf(const tinygltf::Model& model, int node)
{
    std::string path = Gltf::At(model.nodes, node, "node").name;
    // Among n nodes a chain without a cycle runs out of parents within n rounds.
    for (std::size_t depth = 0; depth < model.nodes.size(); ++depth) {
        const auto parent = std::ranges::find_if(model.nodes, [node](const tinygltf::Node& candidate) {
            return std::ranges::count(candidate.children, node) > 0;
        });
        if (parent == model.nodes.end())
            return path;
        path = parent->name + "/" + path;
        node = static_cast<int>(parent - model.nodes.begin());
    }
    throw std::runtime_error("a node is its own ancestor");
}

// Mirroring in x negates a position's x and a rotation's y and z; a scale stays as it is. The time
// comes first: position (1, 2, 3) at 0.5 becomes {0.5, -1, 2, 3}.
std::vector<float> MirroredKey(std::string_view property, float time, Vector4 value)
{
    if (property == "rotation")
        return {time, value.x, -value.y, -value.z, value.w};
    return {time, property == "position" ? -value.x : value.x, value.y, value.z};
}

AnimationTrack ReadTrack(const tinygltf::Model& model, const tinygltf::AnimationChannel& channel,
                         const tinygltf::AnimationSampler& sampler)
{
    AnimationTrack track;
    track.path = PathOf(model, channel.target_node);
    track.property = channel.target_path == "translation" ? "position" : channel.target_path;
    if (sampler.interpolation == "STEP")
        track.interpolation = Interpolation::Step;

    // A spline's key lies between its two tangents, which are not used.
    const bool isSpline = sampler.interpolation == "CUBICSPLINE";
    const Gltf::Accessor times(model, sampler.input);
    const Gltf::Accessor values(model, sampler.output);
    // A spline has three values for each time, so key 2 has its value at index 3 * 2 + 1 = 7.
    for (std::size_t i = 0; i < times.Count(); ++i)
        track.keys.push_back(
            MirroredKey(track.property, static_cast<float>(times.Number(i)), values.Vector(isSpline ? 3 * i + 1 : i)));
    return track;
}

} // namespace

std::vector<AnimationTrack> ReadGltfTracks(ByteSpan file, std::string_view animationName)
{
    const tinygltf::Model model = Gltf::Parse(file);
    // With no animations at all begin() equals end(), so the check below covers that case too.
    const auto animation = animationName.empty()
                               ? model.animations.begin()
                               : std::ranges::find(model.animations, animationName, &tinygltf::Animation::name);
    if (animation == model.animations.end())
        throw std::runtime_error(fmt::format("the glTF file has no animation \"{}\"", animationName));

    std::vector<AnimationTrack> tracks;
    for (const tinygltf::AnimationChannel& channel : animation->channels)
        if (channel.target_path != "weights")
            tracks.push_back(ReadTrack(model, channel, Gltf::At(animation->samplers, channel.sampler, "sampler")));
    return tracks;
}

} // namespace Engine
