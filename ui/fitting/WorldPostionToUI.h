#pragma once

#include "engine/scene/SceneObject.h"

namespace Engine {
class Camera;
class RectTransform;
} // namespace Engine

/// Keeps a UI object over an object of the world.
class WorldPostionToUI : public Engine::Component {
public:
    static void Describe(Engine::Type<WorldPostionToUI>& type);

    /// Both place it at once. `offset` is in the parent's units.
    void Play(Ref<Engine::SceneObject> go, Vector2 offset);
    void Play(Ref<Engine::Transform> trans, Vector2 offset);
    /// Looks through the first enabled camera whose name contains `camname`, if there is one.
    void PlayByCamName(Ref<Engine::Transform> trans, const std::string& camname);
    /// Resumes.
    void Play();
    void Stop() { _isPlay = false; }

    Ref<Engine::Camera> _camera;  ///< By default the UI camera.
    Ref<Engine::Camera> ModelCam; ///< Sees the target; by default the main camera.

private:
    void OnStart() override { SetUp(); }
    void OnLateFrame() override { Place(); }
    void SetUp();
    void Place();

    Ref<Engine::Transform> _targetTrans;
    Ref<Engine::RectTransform> _parentRect;
    bool _isPlay = false;
    Vector2 _offset;
};
