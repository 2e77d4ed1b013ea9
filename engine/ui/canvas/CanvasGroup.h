#pragma once

#include "engine/ui/UIBehaviour.h"

namespace Engine {

/// Fades, disables or lets pointers through everything on its object and below.
class CanvasGroup : public UIBehaviour {
public:
    /// What the groups on an object and above it come to.
    struct Effect {
        /// This effect after it has passed through the groups on `object`.
        Effect Through(const SceneObject& object) const;

        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
    };

    static void Describe(Type<CanvasGroup>& type);
    static Effect EffectOn(const Transform& transform);

    float Alpha() const { return _alpha; }
    /// Clamped to 0..1.
    void SetAlpha(float alpha) { _alpha = Math::Clamp01(alpha); }
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable);
    bool BlocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) { _blocksRaycasts = blocks; }

    void OnEnable() override { AnnounceCanvasChange(); }
    void OnDisable() override { AnnounceCanvasChange(); }

    bool ignoreParentGroups = false;

private:
    float _alpha = 1;
    bool _interactable = true;
    bool _blocksRaycasts = true;
};

} // namespace Engine
