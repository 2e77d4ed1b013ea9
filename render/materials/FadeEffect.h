#pragma once

#include "engine/graphics/ShaderValues.h"
#include "render/materials/RenderBaseEffect.h"

/// Moves material values to a target. Its data is the time in seconds and the target. The callback is called once:
/// in the update after the time has run out, or when the fade is stopped.
class FadeEffect : public RenderBaseEffect {
public:
    using RenderBaseEffect::RenderBaseEffect;

    void SetParams(const Engine::Action& callback, const Data& data) override;
    void UpdateEffect(const Materials& materials) override;
    void Release() override;

protected:
    /// Both throw for a value of the wrong type.
    static float NumberOf(const Engine::Any& value);
    virtual void SetTarget(const Engine::Any& target) = 0;
    /// Gets the first material that has this property.
    virtual Engine::PropertyId StartProperty() const = 0;
    virtual void ReadStart(const Engine::Material& material) = 0;
    virtual void Write(Engine::Material& material, float percentage) const = 0;

private:
    void FindStart(const Materials& materials);
    void WriteAll(const Materials& materials, float percentage) const;

    float m_FadeTime = 0; ///< One over the seconds.
    float m_FadeTick = 0; ///< Seconds left.
    bool m_IsFirst = false;
};
