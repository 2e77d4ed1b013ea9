#pragma once

#include "ui/modules/UISystem.h"

namespace Engine {
class Camera;
class Canvas;
class EventSystem;
class RectTransform;
} // namespace Engine
class CameraVague;
class MobileBloom;
class UITopMgr;

/// Opens and closes screens by name. Full screens and pop-ups form a stack, whose bottom is the main screen; free
/// screens have a list of their own. Any call may run scripts, which may call back in.
class UIManager : public Engine::Component {
public:
    using Names = std::vector<std::string>;

    /// With AppConst::autoDestroyUI, a cache this large is thinned before another screen loads.
    static constexpr int UI_MAXCOUNT = 12;
    /// How many screens that aims to free.
    static constexpr int UI_DESCOUNT = 3;
    /// The layer value of the click effects.
    static constexpr int ClickLayer = 30;

    static void Describe(Engine::Type<UIManager>& type);

    void Init() {}

    /// Null, with an error, for a name below the top of the stack, for a screen whose Open is still under way and for
    /// a misnamed template. Throws without one.
    Ref<UISystem> Open(std::string uiName);
    void OpenPeek();
    /// A stacked screen closes only from the top. Closing a full screen brings back what it hid.
    void Close(std::string uiName);
    void Close(Ref<UISystem> uiSystem);
    /// Cached and active: a hidden screen is not open in this sense.
    bool IsUIOpen(const std::string& uiName) const;
    Ref<UISystem> GetDlg(const std::string& uiName) const;
    /// Always nil.
    Engine::LuaTable GetLuaDlg(const std::string&) const { return {}; }

    /// Destroys every cached screen and leaves the stack and the free list alone. The flag has no effect.
    void UnloadAllUI(bool cacheBlur = false);
    void CloseAllUI();
    void ClearStack() { _openList.Clear(); }

    // Back to the main screen. An open free screen among `specialNameStr` stops the way back. Here and in
    // removeFromFreeTypeList, the first entry of the free list is never looked at.

    /// Closes the free screen in the current slot if it lies above TOP; otherwise unwinds the stack.
    void CloseOtherUIToMain(const Names& specialNameStr);
    /// 0: nothing done; 1: stopped by a special screen; 2: closed a free screen above TOP.
    int CloseFreeTypeUIToMain(const Names& specialNameStr);
    void CloseAutoAndHalfTypeUIToMain();
    bool isContain(const Names& specialNameStr, const std::string& name) const;
    void removeFromFreeTypeList(const std::string& name);
    /// Whether a free screen above TOP is open.
    bool IsOpenFreeTypeUI() const;
    /// Whether a full screen covers the main screen.
    bool IsOpenAutoAndHalfTypeUI() const;

    void BackupStack();
    /// Only what lies below that name, if it is on the stack.
    void BackupStack(const std::string& uiName);
    /// Changes the stack and no screen. Nothing without a backup.
    void RecoverStackByBackup();

    Ref<Engine::Transform> GetUIRoot() const { return _UIRoot; }
    Ref<Engine::Camera> GetUICamera() const { return _UICamera; }
    Ref<Engine::Canvas> GetCanvas() const;
    Ref<Engine::Transform> GetLayer(int layerValue);
    Ref<Engine::Transform> GetLayer(UILayer layer);
    Engine::EventSystem& eventSystem() const;

    static void RebuildContentSizeFitterImmediateFrom(Engine::SceneObject& go);
    /// Through the UI camera. Zero without a manager, or when the point misses the rectangle's plane.
    static Vector2 WorldPointToUILocalPoint(Engine::RectTransform& rect, Vector3 point);
    /// The target's top, left, bottom and right in the base's local space.
    static Vector4 GetTLBR(Engine::RectTransform& targetRectTransform, Engine::RectTransform& baseRectTransform);
    static Ref<Engine::SceneObject> InstantiateToParent(Ref<Engine::SceneObject> src, Ref<Engine::Transform> parent);

    static inline Ref<UIManager> instance;

private:
    void OnCreate() override;
    void OnDestroy() override;
    void FindRoots();
    UITopMgr& Slots() const;
    void Place(UISystem& screen);
    static void FreeSlot(UISystem& screen);

    Ref<UISystem> Load(const std::string& uiName);
    void OnOpen(UISystem& screen);
    void HideCoveredScreens();
    bool CheckIsOnTop(const UISystem& screen, const std::string& uiName) const;
    void CloseScreen(UISystem& screen);
    void OnClose(UISystem& screen);
    void ReopenUncoveredScreens();
    std::string Pop();
    bool IsOpenAboveTop(const std::string& uiName) const;
    bool CloseTopFreeScreenOrStop(const Names& specialNameStr);

    void UnloadUI(UISystem& screen);
    void Forget(UISystem& screen);
    void OnReleaseAsset();
    std::vector<Ref<UISystem>> ChooseScreensToRelease() const;

    Ref<Engine::Transform> _UIRoot;
    Ref<Engine::Camera> _UICamera;
    Ref<Engine::Transform> _clickFx;
    Engine::OrderedMap<std::string, Ref<UISystem>> _UIListByName;
    List<Ref<UISystem>> _UIList; ///< The same screens, least recently opened first.
    List<Ref<UISystem>> _closing;
    List<std::string> _opening;  ///< The names whose Open is under way.
    List<std::string> _openList; ///< The stack, bottom first.
    List<std::string> _openFreeTypeList;
    std::optional<List<std::string>> _backupList;
    std::string _lastUIName; ///< The top of the stack at the last Open.
    Ref<CameraVague> _blurScript;
    Ref<MobileBloom> _bloomScript;
};
