#pragma once

#include "engine/animation/AnimatedValue.h"
#include "engine/assets/Asset.h"

namespace Engine {

enum class Interpolation { Linear, Step, Smooth };

/// The course of one value.
struct AnimationTrack : ValuePath {
    static void Describe(Type<AnimationTrack>& type);

    /// Throws on unknown names and malformed keys.
    void Prepare();
    /// Holds the end values outside the keys.
    Vector4 Sample(float seconds) const;

    /// Each is a time and the value's numbers. A rotation is three Euler angles or a quaternion.
    std::vector<std::vector<float>> keys;
    Interpolation interpolation = Interpolation::Linear;

private:
    std::vector<float> _times;
    std::vector<Vector4> _values;
    bool _isEuler = false;
};

/// Calls a described method, with one string, on every component of the animated object that has it.
struct AnimationEvent {
    static void Describe(Type<AnimationEvent>& type);

    float time = 0; ///< Seconds into the clip.
    std::string method;
    std::string argument;
};

/// From JSON, or the first animation of a glTF file. See docs/animation.md.
class AnimationClip : public Asset {
public:
    static void Describe(Type<AnimationClip>& type);

    void OnLoaded() override;
    /// The seconds into the clip at a time counted in passes: wrapped when it loops, else clamped.
    float SecondsAt(double passes) const;
    /// Sends the events from `fromPasses` up to, but without, `toPasses`; the end of a single pass is included.
    void SendEvents(SceneObject& receiver, double fromPasses, double toPasses) const;

    float length = 0; ///< Seconds; 0 in JSON means up to the last key or event.
    bool loop = false;
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events;

private:
    void SendEvent(SceneObject& receiver, const AnimationEvent& event) const;

    Ref<TextAsset> _gltf;
    std::string _gltfAnimation;
};

} // namespace Engine
