#pragma once

#include "engine/animation/AnimatedValue.h"
#include "engine/tween/Tween.h"

namespace Engine {

/// One tween of a value on its own object, set up in the template. See docs/animation.md.
class TweenAnimation : public Component {
public:
    static void Describe(Type<TweenAnimation>& type);

    /// Resumes its tween; when that has ended, plays a new one.
    void Play();
    void Pause();
    void Kill();
    /// Drops its tween, puts the value back to its start, and makes a new tween that waits for Play.
    void RecreateTween();
    Ref<Tween> CurrentTween() const { return _tween; }

    float duration = 1;
    float delay = 0;
    Ease ease = Ease::Unset;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool autoPlay = true; ///< From its creation on.
    Callback<void(Ref<TweenAnimation>)> onComplete;

private:
    void OnLoaded() override;
    void OnCreate() override;
    void OnDestroy() override { Kill(); }
    void Show(Vector4 numbers) const;

    std::string _component;
    std::string _property = "position";
    std::vector<float> _from; ///< Either may be empty, for the value at creation.
    std::vector<float> _to;
    AnimatedValue _value;
    Vector4 _start;
    Ref<Tween> _tween;
};

} // namespace Engine
