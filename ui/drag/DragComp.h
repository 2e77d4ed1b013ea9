#pragma once

#include "engine/ui/UIBehaviour.h"
#include "ui/controls/ReportingControl.h"
#include "ui/drag/DragHandlers.h"

#include <set>

namespace Engine {
class Collider;
}

/// Drags an object over a catching surface in the scene, a collider tagged "charBox", and reports the keyed zone that
/// the drag point is in. It never looks for a module itself, and only native code can set it up.
class DragComp : public Engine::UIBehaviour,
                 public ReportingControl,
                 public DragHandlers,
                 public Engine::PointerClickHandler,
                 public Engine::PointerDownHandler,
                 public Engine::PointerUpHandler {
public:
    static constexpr int NoZone = -999;

    struct DragInfo {
        Engine::Bounds bounds;
        int key = 0;
    };

    static void Describe(Engine::Type<DragComp>& type);

    /// An absent camera, or an object without a collider, leaves the present one.
    void InitObj(Ref<Engine::Transform> dragObj, Vector3 posOfst, Ref<Engine::Camera> validCamera,
                 Ref<Engine::SceneObject> colliderGo);
    void SetValideCamera(Ref<Engine::Camera> camera) { _validCamera = std::move(camera); }

    void AddBounds(const Engine::Bounds& bounds, int key) { _boundsList.push_back({bounds, key}); }
    /// Removes the first zone with that box.
    void RemoveBounds(const Engine::Bounds& bounds);
    void ResetBounds() { _boundsList.clear(); }
    /// Disables the zones with that key.
    void AddInvalid(int value) { _invalidDic.insert(value); }
    void ClearInvalid() { _invalidDic.clear(); }
    /// The key of the first enabled zone that holds the point, taken at depth 0; or NoZone.
    int CheckBounds(Vector3 worldPos) const;

    void OnPointerClick(Engine::PointerEventData& event) override;
    void OnPointerDown(Engine::PointerEventData& event) override;
    void OnPointerUp(Engine::PointerEventData& event) override;
    void OnBeginDrag(Engine::PointerEventData& event) override;
    void OnDrag(Engine::PointerEventData& event) override;
    void OnEndDrag(Engine::PointerEventData& event) override;

    bool canDrag = false;
    bool isDragValid = false; ///< A drag has begun and not ended.
    Vector3 checkPointOfst;   ///< From the drag point to the point whose zone counts.

private:
    void OnCreate() override;
    void RaiseSurface();
    Vector2 SurfacePoint(Vector2 screenPoint) const;
    void SetPhase(int phase, Vector2 screenPoint);

    List<Engine::Any> _value{{}, {}, {}}; ///< Sent with every drag event.
    Ref<Engine::Camera> _validCamera;
    Ref<Engine::Collider> _collider;
    Ref<Engine::Transform> _dragObj;
    Vector3 _posOfst;
    std::vector<DragInfo> _boundsList;
    int _lastPos = NoZone;
    std::set<int> _invalidDic;
};
