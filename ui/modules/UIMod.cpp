/*
 * Ties a scene object to its Lua table and turns engine callbacks and widget events into calls of
 * that table's functions. `OnCreate` finds the table and keeps its functions, so it has to succeed
 * before the other callbacks can reach the script. Opening and closing go first to the module's
 * own function and then to a global dispatcher, whose handle all modules share. Button clicks pass
 * a debounce that is also shared by all modules, while resource requests are handed to
 * `resUtility`.
 */
#include "ui/modules/UIMod.h"

#include "content/resources/ResModuleUtility.h"
#include "engine/Engine.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/graphics/Graphic.h"
#include "foundation/lua/LuaManager.h"
#include "foundation/utilities/ScopeExit.h"

ENGINE_TYPE(UIMod, Engine::Component);

namespace {

constexpr float ClickDebounceSeconds = 0.2f;
constexpr float NoAnswer = -1;

// Unset again once their state has closed, so a restart looks them up afresh.
Engine::LuaFunction broadcastOpenLua;
Engine::LuaFunction broadcastCloseLua;

// With `NoControl` stored, the first click after a restart matches no ordinary control and so is
// not dropped, even while the clock is still below 0.2 s.
const Engine::ResetHook reset([] {
    broadcastOpenLua = broadcastCloseLua = {};
    UIMod::ms_CurrentBtnCtlID = UIMod::NoControl;
    UIMod::ms_ClickTime = 0;
});

void Broadcast(Engine::LuaFunction& function, std::string_view name, UIMod& module)
{
    // Looked up on first use and then kept; while the scripts lack the function, the handle stays
    // empty and each call looks again.
    if (!function)
        function = LuaManager::FindFunction(name);
    if (function)
        function.Call(module);
}

std::string ModuleNameOf(const std::string& objectName)
{
    // "Bag (Clone)" becomes "Bag " and then "Bag". For a name of spaces only, `npos + 1` wraps to
    // 0 and the whole name is erased.
    std::string name = Engine::Strings::Replace(objectName, "(Clone)", "");
    name.erase(name.find_last_not_of(' ') + 1);
    return name;
}

} // namespace

void UIMod::Describe(Engine::Type<UIMod>& type)
{
    // The default for the last parameter, `isTry`, so that scripts may leave it out.
    const Engine::Defaults logMiss(false);
    type.Field("optimizeRaycastPerformance", &UIMod::optimizeRaycastPerformance)
        .Field("relatedGameObject", &UIMod::relatedGameObject)
        .Field("uiName", &UIMod::uiName)
        .Field("resUtility", &UIMod::resUtility)
        .StaticField("ms_CurrentBtnCtlID", &ms_CurrentBtnCtlID)
        .StaticField("ms_ClickTime", &ms_ClickTime)
        .Property("isFirst", &UIMod::isFirst)
        .Method("OnEvent", &UIMod::OnEvent)
        .Method("OnParam", &UIMod::OnParam)
        .Method("GetTexture", &UIMod::GetTexture, logMiss)
        .Method("GetObject", &UIMod::GetObject, logMiss)
        .Method("GetSprite", &UIMod::GetSprite, logMiss)
        .Method("GetPrefab", &UIMod::GetPrefab, logMiss)
        .Method("GetMaterial", &UIMod::GetMaterial, logMiss)
        .Method("BoardcastOpen", &UIMod::BoardcastOpen)
        .Method("BoardcastClose", &UIMod::BoardcastClose)
        .Method("OptimizeRaycastPerformance", &UIMod::OptimizeRaycastPerformance)
        .Method("GetLuaTable", &UIMod::GetLuaTable)
        .Holds(&UIMod::_luaTable, &UIMod::_onOpen, &UIMod::_onClose, &UIMod::_onEvent, &UIMod::_onParam,
               &UIMod::_onDestroy);
}

void UIMod::OnCreate()
{
    uiName = ModuleNameOf(Name());
    if (!resUtility)
        resUtility = GetComponent<ResModuleUtility>();
    // Without a manager the table stays empty and the check below throws, before any function is
    // kept.
    if (LuaManager::instance)
        _luaTable = LuaManager::instance->Call<Engine::LuaTable>("LuaUIManager.GetUILuaTable", uiName);
    if (!_luaTable)
        throw std::runtime_error("<UIMod> the scripts have no table for " + uiName);

    _onEvent = _luaTable.GetFunction("OnEvent");
    _onParam = _luaTable.GetFunction("OnParam");
    _onOpen = _luaTable.GetFunction("OnOpen");
    _onClose = _luaTable.GetFunction("OnClose");
    _onDestroy = _luaTable.GetFunction("OnDestroy");
    // Comes last, so that events which `OnInit` sets off already find the kept functions. It runs
    // once, hence no member holds it.
    CallScript(_luaTable.GetFunction("OnInit"));
}

void UIMod::OnStart()
{
    // Cleared on leaving the scope, so `isFirst` still holds during the first `OnOpen` and is
    // cleared even if that call throws.
    const ScopeExit started([this] { _isFirst = false; });
    TellOpened();
}

void UIMod::OnEnable()
{
    // Before `OnStart` has run, the opening is left to it; otherwise the script would hear of the
    // first opening twice.
    if (!_isFirst)
        TellOpened();
    StartPruning();
}

void UIMod::OnDisable()
{
    TellClosed();
}

void UIMod::OnDestroy()
{
    // Runs last, even when a script call below throws: the table must outlive `OnClose` and
    // `OnDestroy`.
    const ScopeExit release([this] { _luaTable = {}; });
    _isFirst = true;
    // Also when it has just closed: scripts expect both calls.
    TellClosed();
    CallScript(_onDestroy);
}

void UIMod::CallScript(Engine::LuaFunction function)
{
    if (function)
        function.Call(Owner());
}

void UIMod::TellOpened()
{
    // The module's own script goes first; if it throws, the broadcast is not sent.
    CallScript(_onOpen);
    BoardcastOpen();
}

void UIMod::TellClosed()
{
    CallScript(_onClose);
    BoardcastClose();
}

void UIMod::BoardcastOpen()
{
    Broadcast(broadcastOpenLua, "DispatchEventUIOpen", *this);
}

void UIMod::BoardcastClose()
{
    Broadcast(broadcastCloseLua, "DispatchEventUIClose", *this);
}

void UIMod::OnEvent(int eventID, int controlID, const Engine::Any& value)
{
    // Only clicks are debounced; presses, drags and other events reach the script every time.
    if (eventID == UIEVENT::UIBUTTON_CLICK && !AcceptClick(controlID))
        return;
    if (_onEvent)
        _onEvent.Call(eventID, controlID, value, Owner());
}

// A click is dropped only if it repeats the last accepted control id within 0.2 s. Clicks on
// control 7 at 10.00, 10.15 and 10.25 s are accepted, dropped and accepted, because a dropped
// click does not renew the time. A click on control 8 in between lets 7 through at once. Ids are
// compared across modules, so equal ids in two modules count as the same control.
bool UIMod::AcceptClick(int controlID)
{
    const float now = Engine::Time::Real();
    if (const float elapsed = now - ms_ClickTime; controlID == ms_CurrentBtnCtlID && elapsed < ClickDebounceSeconds) {
        Engine::Log::Warning("click return by time delay=" + Engine::Strings::ToString(elapsed));
        return false;
    }
    ms_CurrentBtnCtlID = controlID;
    ms_ClickTime = now;
    return true;
}

// A script that returns nil gives -1 too, so the caller cannot tell a real answer of -1 from none.
float UIMod::OnParam(int eventID, int controlID, float param1, float param2, Ref<Engine::SceneObject> go)
{
    if (!_onParam)
        return NoAnswer;
    // Some questions only inform the script, which then need not answer.
    return _onParam.Call<std::optional<float>>(eventID, controlID, param1, param2, go).value_or(NoAnswer);
}

void UIMod::StartPruning()
{
    // The script that was just told may have switched the object off again.
    if (IsActiveAndEnabled())
        StartSequence(OptimizeRaycastPerformance());
}

Engine::Sequence UIMod::OptimizeRaycastPerformance()
{
    // The flag is read after the wait, so a value set during the current frame still counts.
    co_await Engine::NextFrame();
    if (optimizeRaycastPerformance)
        Engine::Canvas::UnregisterNonTargets(GetTransform());
}

ResModuleUtility& UIMod::Loader() const
{
    if (!resUtility)
        throw std::runtime_error("<UIMod> " + uiName + " has no ResModuleUtility");
    return *resUtility;
}

Ref<Engine::Texture> UIMod::GetTexture(const std::string& reskeyname, bool isTry)
{
    return Loader().LoadTexture(reskeyname, isTry);
}

Ref<Engine::Object> UIMod::GetObject(const std::string& reskeyname, bool isTry)
{
    return Loader().LoadObject(reskeyname, isTry);
}

Ref<Engine::Sprite> UIMod::GetSprite(const std::string& resName, bool isTry)
{
    return Loader().LoadSprite(resName, isTry);
}

Ref<Engine::SceneObject> UIMod::GetPrefab(const std::string& resName, bool instantiate, bool isTry)
{
    return Loader().LoadPrefab(resName, instantiate, isTry);
}

Ref<Engine::Material> UIMod::GetMaterial(const std::string& resName, bool isTry)
{
    return Loader().LoadMaterial(resName, isTry);
}
