/*
 * Follows a drag by casting a ray from the camera onto a surface collider. The begin of a drag
 * activates that surface, each step moves the object to the point hit and looks up the zone there,
 * and the end hides the surface again. Steps are not reported by themselves: the module hears of
 * begin, end and changes of zone. Drags do nothing without a module or while canDrag is off. The
 * handlers share one value list, whose slots are filled just before each report.
 */
#include "ui/drag/DragComp.h"

#include "engine/device/Input.h"
#include "engine/graphics/Camera.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "ui/screens/UIManager.h"

namespace {

constexpr std::string_view SurfaceTag = "charBox";

// Indexes into _value. The receiver reads by position, so the order here is part of the event's
// format.
enum Slot { PhaseNumber, ScreenPoint, ZoneKey };

namespace DragPhase {
constexpr int Begin = 0;
constexpr int Step = 1;
constexpr int End = 2;
} // namespace DragPhase

} // namespace

ENGINE_TYPE(DragComp, Engine::UIBehaviour);

void DragComp::Describe(Engine::Type<DragComp>& type)
{
    DescribeReporting(type);
    type.Field("canDrag", &DragComp::canDrag)
        .Field("checkPointOfst", &DragComp::checkPointOfst)
        .Holds(&DragComp::_value, &DragComp::_validCamera, &DragComp::_collider, &DragComp::_dragObj);
}

void DragComp::OnCreate()
{
    // This camera is a default, which InitObj and SetValideCamera can replace.
    if (UIManager::instance)
        _validCamera = UIManager::instance->GetUICamera();
}

void DragComp::InitObj(Ref<Engine::Transform> dragObj, Vector3 posOfst, Ref<Engine::Camera> validCamera,
                       Ref<Engine::SceneObject> colliderGo)
{
    _dragObj = std::move(dragObj);
    _posOfst = posOfst;
    if (validCamera)
        _validCamera = validCamera;
    if (const Ref<Engine::Collider> collider = colliderGo ? colliderGo->GetComponent<Engine::Collider>() : nullptr)
        _collider = collider;
}

void DragComp::RemoveBounds(const Engine::Bounds& bounds)
{
    if (const auto zone = std::ranges::find(_boundsList, bounds, &DragInfo::bounds); zone != _boundsList.end())
        _boundsList.erase(zone);
}

int DragComp::CheckBounds(Vector3 worldPos) const
{
    // Where zones overlap, the one added first wins. As the point is flattened to depth 0, a box
    // must span that depth to match: one from z = 1 to z = 2 never does.
    for (const DragInfo& zone : _boundsList)
        if (!_invalidDic.contains(zone.key) && zone.bounds.Contains(worldPos.WithZ(0)))
            return zone.key;
    return NoZone;
}

void DragComp::OnPointerClick(Engine::PointerEventData&)
{
    Report(UIEVENT::DRAGCOMP_CLICK, 0);
}

void DragComp::OnPointerDown(Engine::PointerEventData&)
{
    Report(UIEVENT::DRAGCOMP_PRESS, PressPhase::Down);
}

void DragComp::OnPointerUp(Engine::PointerEventData&)
{
    Report(UIEVENT::DRAGCOMP_PRESS, PressPhase::Up);
}

void DragComp::OnBeginDrag(Engine::PointerEventData& event)
{
    // A drag refused here does not set isDragValid, and OnDrag ignores steps while that flag is
    // off.
    if (!uiMod || !canDrag || Engine::Input::TouchCount() > 1)
        return;
    isDragValid = true;
    // The surface must be active before the first step, or the ray in SurfacePoint could not hit
    // it.
    if (_collider)
        RaiseSurface();
    SetPhase(DragPhase::Begin, event.position);
    // Clears the key that an earlier drag left in the shared list.
    _value[ZoneKey] = nullptr;
    Report(UIEVENT::DRAGCOMP_DRAG, _value);
}

void DragComp::OnDrag(Engine::PointerEventData& event)
{
    if (!uiMod || !canDrag || !isDragValid)
        return;
    SetPhase(DragPhase::Step, event.position);
    const Vector2 point = SurfacePoint(event.position);
    // Only x and y follow the pointer; the object keeps its depth.
    if (_dragObj)
        _dragObj->SetPosition(Vector3::From(point + _posOfst.XY(), _dragObj->Position().z));

    // The zone is looked up from the surface point plus checkPointOfst. The object's own offset,
    // _posOfst, plays no part.
    const int zone = CheckBounds(Vector3::From(point) + checkPointOfst);
    if (zone == _lastPos)
        return;
    const bool leaves = zone == NoZone;
    // Leaving sends the key of the zone left, entering that of the new one. From zone 3 to no
    // zone, an exit with 3 is sent; straight from zone 3 to zone 5, just an enter with 5. NoZone
    // stands for "none" here, so no zone may use it as its key.
    _value[ZoneKey] = leaves ? _lastPos : zone;
    Report(leaves ? UIEVENT::DRAGCOMP_EXIT : UIEVENT::DRAGCOMP_ENTER, _value);
    _lastPos = zone;
}

void DragComp::OnEndDrag(Engine::PointerEventData& event)
{
    if (!uiMod || !canDrag)
        return;
    isDragValid = false;
    if (_collider)
        _collider->Owner().SetActive(false);
    SetPhase(DragPhase::End, event.position);
    // Sends the zone the drag ended in, or NoZone, and resets it so that the next drag can enter
    // the same zone again.
    _value[ZoneKey] = std::exchange(_lastPos, NoZone);
    Report(UIEVENT::DRAGCOMP_DRAG, _value);
}

void DragComp::RaiseSurface()
{
    _collider->Owner().SetActive(true);
    Engine::Transform& surface = _collider->GetTransform();
    // Puts the surface at the dragged object's depth; its x and y stay.
    if (_dragObj)
        surface.SetPosition(surface.Position().WithZ(_dragObj->Position().z));
}

/// The world's origin when the pointer is not over the surface.
Vector2 DragComp::SurfacePoint(Vector2 screenPoint) const
{
    if (!_validCamera)
        return {};
    const auto hit = Engine::Physics::Raycast(_validCamera->ScreenPointToRay(screenPoint));
    // The ray's hit must be the tagged surface. A hit on any other collider counts as a miss.
    return hit && hit->collider->Owner().tag == SurfaceTag ? hit->point.XY() : Vector2::Zero;
}

void DragComp::SetPhase(int phase, Vector2 screenPoint)
{
    _value[PhaseNumber] = phase;
    _value[ScreenPoint] = screenPoint;
}
