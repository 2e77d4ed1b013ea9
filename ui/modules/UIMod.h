#pragma once

#include "engine/scene/SceneObject.h"
#include "engine/script/LuaValue.h"
#include "ui/modules/UIEVENT.h"

namespace Engine {
class Material;
class Sprite;
class Texture;
} // namespace Engine
class ResModuleUtility;

/// A piece of UI that a Lua table drives: the table named after its object hears of its life and of its widgets'
/// events. A function that the table lacks is skipped; a script's error passes to the caller.
class UIMod : public Engine::Component {
public:
    static constexpr int NoControl = -1000000;

    static void Describe(Engine::Type<UIMod>& type);

    /// `eventID` is one of UIEVENT.
    virtual void OnEvent(int eventID, int controlID, const Engine::Any& value);
    /// Asks the script for a number; -1 when it has no `OnParam`.
    float OnParam(int eventID, int controlID, float param1, float param2, Ref<Engine::SceneObject> go);

    // Through `resUtility`; they throw when there is none. `isTry` keeps a missing key out of the log.
    Ref<Engine::Texture> GetTexture(const std::string& reskeyname, bool isTry = false);
    Ref<Engine::Object> GetObject(const std::string& reskeyname, bool isTry = false);
    Ref<Engine::Sprite> GetSprite(const std::string& resName, bool isTry = false);
    Ref<Engine::SceneObject> GetPrefab(const std::string& resName, bool instantiate, bool isTry = false);
    Ref<Engine::Material> GetMaterial(const std::string& resName, bool isTry = false);

    void BoardcastOpen();
    void BoardcastClose();
    /// A frame later, takes the graphics that are no raycast targets off the canvas's list, if the module asks for it.
    Engine::Sequence OptimizeRaycastPerformance();

    const Engine::LuaTable& GetLuaTable() const { return _luaTable; }
    /// True up to and including the first `OnOpen`.
    bool isFirst() const { return _isFirst; }

    bool optimizeRaycastPerformance = false;
    List<Ref<Engine::SceneObject>> relatedGameObject; ///< For the scripts.
    std::string uiName;
    Ref<ResModuleUtility> resUtility; ///< By default the one on this object; may be absent.

    // The last accepted button click of the whole app.
    static inline int ms_CurrentBtnCtlID = NoControl;
    static inline float ms_ClickTime = 0; ///< Real seconds.

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// Calls a function of the table, if it has it, with this object.
    void CallScript(Engine::LuaFunction function);
    void TellOpened();
    void TellClosed();
    void StartPruning();

private:
    static bool AcceptClick(int controlID);
    ResModuleUtility& Loader() const;

    Engine::LuaTable _luaTable;
    Engine::LuaFunction _onOpen;
    Engine::LuaFunction _onClose;
    Engine::LuaFunction _onEvent;
    Engine::LuaFunction _onParam;
    Engine::LuaFunction _onDestroy;
    bool _isFirst = true;
};
