#pragma once

#include "engine/ui/UIBehaviour.h"

#include <memory>

namespace Engine {

class Camera;
class CanvasBatches;
class Graphic;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

/// Draws the graphics below it, in hierarchy order. A root canvas in screen space fits its rectangle to the screen. A
/// nested canvas takes mode, camera and scale from its root, and its place in the order too unless it overrides it.
class Canvas : public UIBehaviour {
public:
    static void Describe(Type<Canvas>& type);

    Canvas();
    ~Canvas() override;

    /// The nearest canvas on or above `transform`, enabled or not.
    static Ref<Canvas> Above(Ref<Transform> transform);
    /// Does now what the frame does before drawing: fits the root canvases, then rebuilds changed layouts and meshes.
    static void ForceUpdateCanvases();
    /// The order of drawing among things of one sorting order.
    static bool IsDrawnBefore(const Transform& a, const Transform& b);

    bool IsRootCanvas() const { return !ParentCanvas(); }
    Canvas& RootCanvas() const;
    /// The canvas whose order this one is drawn at: the nearest that is a root or overrides sorting.
    Canvas& SortingCanvas() const;
    /// It and every canvas above it are enabled.
    bool IsShown() const;

    RenderMode GetRenderMode() const { return RootCanvas()._renderMode; }
    void SetRenderMode(RenderMode mode);
    Ref<Camera> WorldCamera() const { return RootCanvas()._worldCamera; }
    void SetWorldCamera(Ref<Camera> camera);
    /// The camera that screen points go through; null where the canvas is drawn as an overlay.
    Ref<Camera> EventCamera() const;
    /// Screen pixels per canvas unit.
    float ScaleFactor() const { return RootCanvas()._scaleFactor; }
    void SetScaleFactor(float factor);
    /// Brings a root canvas's rectangle and pose up to date with the screen, its scaler and its camera.
    void FitToScreen();

    bool OverrideSorting() const { return _overrideSorting; }
    void SetOverrideSorting(bool value) { _overrideSorting = value; }
    /// The order in effect. Higher is drawn later and hit first.
    int SortingOrder() const { return SortingCanvas()._sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }
    const std::string& SortingLayerName() const { return _sortingLayerName; }
    void SetSortingLayerName(std::string name) { _sortingLayerName = std::move(name); }

    /// The graphics that pointer rays test. A graphic enters when it is enabled or comes under this canvas.
    const std::vector<Graphic*>& HitTestableGraphics() const { return _hitTestable; }
    void RegisterGraphic(Graphic& graphic);
    /// Nothing for a graphic of another canvas.
    void UnregisterGraphic(Graphic& graphic);
    /// Takes every graphic on or below `top` that is no ray target out of the canvas above `top`, if there is one.
    static void UnregisterNonTargets(Transform& top);

    /// What a sorting canvas draws, brought up to date.
    const CanvasBatches& Batches();

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnParentChanged() override { FitToScreen(); }

    float planeDistance = 100; ///< In front of the camera.

private:
    /// What fitting to the screen overwrites.
    struct OwnPlace {
        Vector2 anchorMin, anchorMax, pivot, sizeDelta;
        Vector3 position, scale;
        Quaternion rotation;
    };

    void RestoreOwnPlace(RectTransform& rect);
    Ref<Canvas> ParentCanvas() const { return Above(GetTransform().Parent()); }
    void StoreScaleFactor(float factor);
    void FaceCamera(const Camera& camera, float height);
    void SetPose(Vector3 position, Quaternion rotation, float scale);

    RenderMode _renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> _worldCamera;
    float _scaleFactor = 1;
    bool _overrideSorting = false;
    int _sortingOrder = 0;
    std::string _sortingLayerName = "Default";
    std::vector<Graphic*> _hitTestable;
    std::unique_ptr<CanvasBatches> _batches;
    std::optional<OwnPlace> _ownPlace;
    bool _leaving = false;
};

} // namespace Engine
