/*
 * Projects a target's world position through ModelCam onto the screen and from there into the
 * parent rectangle, and puts this object at that point plus an offset. The Play calls set the
 * target and switch the following on, and Place repeats the projection in every late frame until
 * Stop. SetUp finds the parent and fills in the cameras that are not set.
 */
#include "ui/fitting/WorldPostionToUI.h"

#include "engine/graphics/Camera.h"
#include "engine/ui/RectTransformUtility.h"
#include "ui/screens/UIManager.h"

using Engine::Camera;
using Engine::Overload;
using Engine::SceneObject;
using Engine::Transform;

ENGINE_TYPE(WorldPostionToUI, Engine::Component);

void WorldPostionToUI::Describe(Engine::Type<WorldPostionToUI>& type)
{
    type.Field("_camera", &WorldPostionToUI::_camera)
        .Field("ModelCam", &WorldPostionToUI::ModelCam)
        .Field("_targetTrans", &WorldPostionToUI::_targetTrans, Engine::TemplateOnly)
        .Field("_isPlay", &WorldPostionToUI::_isPlay, Engine::TemplateOnly)
        .Field("_offset", &WorldPostionToUI::_offset, Engine::TemplateOnly)
        .Method("Play", Overload<Ref<SceneObject>, Vector2>(&WorldPostionToUI::Play))
        .Method("Play", Overload<Ref<Transform>, Vector2>(&WorldPostionToUI::Play))
        .Method("Play", Overload<>(&WorldPostionToUI::Play))
        .Method("PlayByCamName", &WorldPostionToUI::PlayByCamName)
        .Method("Stop", &WorldPostionToUI::Stop)
        .Holds(&WorldPostionToUI::_parentRect);
}

void WorldPostionToUI::Play(Ref<SceneObject> go, Vector2 offset)
{
    // A null object becomes a null target, for which Place does nothing.
    Play(Ref<Transform>(go ? &go->GetTransform() : nullptr), offset);
}

void WorldPostionToUI::Play(Ref<Transform> trans, Vector2 offset)
{
    _targetTrans = std::move(trans);
    _offset = offset;
    // Has to come before Place, which needs the flag and the parent that this sets.
    Play();
    Place();
}

void WorldPostionToUI::PlayByCamName(Ref<Transform> trans, const std::string& camname)
{
    const auto isNamed = [&](const Ref<Camera>& camera) { return camera->Name().find(camname) != std::string::npos; };
    // Without a match ModelCam stays as it was. An empty name matches the first camera.
    if (const auto named = std::ranges::find_if(Camera::All(), isNamed); named != Camera::All().end())
        ModelCam = *named;
    Play(std::move(trans), Vector2::Zero);
}

void WorldPostionToUI::Play()
{
    SetUp();
    _isPlay = true;
}

void WorldPostionToUI::SetUp()
{
    if (!ModelCam)
        ModelCam = Camera::Main();
    // Looked up anew on each call, so after a change of parent the next Play picks up the new one.
    // The cameras, once set, are kept.
    _parentRect = Engine::Cast<Engine::RectTransform>(GetTransform().Parent());
    if (!_camera && UIManager::instance)
        _camera = UIManager::instance->GetUICamera();
}

void WorldPostionToUI::Place()
{
    if (!_isPlay || !ModelCam || !_targetTrans || !_parentRect)
        return;
    const Vector2 onScreen = ModelCam->WorldToScreenPoint(_targetTrans->Position()).XY();
    // If the screen point has no counterpart in the parent's plane, the object goes to the bare
    // offset.
    const auto local = Engine::RectTransformUtility::ScreenPointToLocalPoint(*_parentRect, onScreen, _camera);
    GetTransform().SetLocalPosition(Vector3::From(local.value_or(Vector2::Zero) + _offset));
}
