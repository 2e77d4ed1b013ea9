#pragma once

#include "engine/Engine.h"
#include "engine/script/LuaValue.h"

namespace Engine {
class Material;
class Texture2D;
} // namespace Engine
class UISystem;

/// Gives windows a blurred picture of the screen behind them. Backdrops are keyed by the window's name and pooled.
class CameraVague : public Engine::Component {
public:
    static void Describe(Engine::Type<CameraVague>& type);

    /// Puts the window's backdrop behind it; a new one shows once its capture is done. Null without a template.
    Ref<Engine::SceneObject> Spawn(UISystem& window);
    void DeSpawn(UISystem& window);
    /// Hides the backdrop but keeps its picture for the window's next Spawn.
    void Cache(UISystem& window);
    /// Destroys pooled backdrops, keeping `retainNum` + 1.
    void Clear(int retainNum);
    /// Captures this frame's screen into the backdrop and activates it.
    Engine::Sequence Cut(Ref<Engine::SceneObject> backdrop);

    Ref<Engine::SceneObject> imgTemplate;
    Ref<Engine::Material> blurMat;

private:
    void OnCreate() override;
    void OnDestroy() override;

    /// Null when the window has none, or it was destroyed with the window.
    Ref<Engine::SceneObject> BackdropOf(const UISystem& window);
    Ref<Engine::SceneObject> TakeBackdrop();
    void PutAway(Engine::SceneObject& backdrop);
    void DespawnClickEffects();
    void DrawCaptureInto(Engine::SceneObject& backdrop);

    List<Ref<Engine::SceneObject>> _imgPool;
    Dictionary<std::string, Ref<Engine::SceneObject>> _imgCache;
    Engine::LuaFunction _FXDespawnLua;
    bool _FXDespawnLooked = false; ///< Kept, found or not, once there were scripts to ask.
    Ref<Engine::Texture2D> _screenCut;
    Ref<Engine::SceneObject> _capturing; ///< The backdrop whose capture is still to come.
};
