/*
 * Starts the app's services, runs the start-up sequence and then forwards the back key, pausing
 * and quitting to script functions looked up by name. Before the sequence starts, OnStart marks
 * this object's tree and the UI root as surviving scene loads. Loading the start scene again is
 * the restart: the scene-replacing callback then gives the survivors back to the outgoing scene,
 * so that they go with it.
 */
#include "foundation/boot/Boot.h"

#include "content/sdk/GameSDKListener.h"
#include "engine/Engine.h"
#include "engine/device/Application.h"
#include "engine/device/Input.h"
#include "engine/device/Screen.h"
#include "engine/scene/Scenes.h"
#include "foundation/config/AppConst.h"
#include "foundation/logging/Debugger.h"
#include "foundation/lua/LuaManager.h"
#include "foundation/pools/Singleton.h"
#include "foundation/utilities/Utils.h"
#include "ui/sorting/UIRoot.h"

ENGINE_TYPE(Boot, Engine::Component);

using Engine::Scenes;

namespace {

constexpr int FramesPerSecond = 60;

// OnDestroy leaves the static reference set, so it is cleared here.
const Engine::ResetHook reset([] { Boot::instance = nullptr; });

/// For the optional hooks that must never get in the way of leaving.
void CallDroppingErrors(std::string_view hook)
{
    try {
        if (const Engine::LuaFunction function = LuaManager::FindFunction(hook))
            function.Call();
    } catch (const std::exception&) {
    }
}

} // namespace

void Boot::Describe(Engine::Type<Boot>& type)
{
    type.StaticField("instance", &instance)
        .Field("m_NetState", &Boot::m_NetState, Engine::ScriptOnly)
        .StaticMethod("ReBoot", &ReBoot)
        .Method("SaveScreen", &Boot::SaveScreen)
        .Holds(&Boot::_assetsUpdate, &Boot::_survivors);
}

void Boot::ReBoot()
{
    Scenes::Load(SceneName);
}

void Boot::SaveScreen()
{
    StartSequence(Utils::SaveScreen2Photo());
}

void Boot::OnCreate()
{
    instance = this;
    AppConst::Init();
    Singleton<GameSDKListener>::Instance();
    Engine::Application::runInBackground = true;
    Engine::Application::targetFrameRate = FramesPerSecond;
    Engine::Screen::neverSleep = true;
}

void Boot::OnStart()
{
    SurviveSceneLoads();
    StartSequence(Bootstrap());
}

void Boot::SurviveSceneLoads()
{
    // The UI root first, so that at a restart its screens go while their scripts still run.
    if (const Ref<Engine::SceneObject> uiRoot = Engine::SceneObject::Find(UIRoot::ObjectName))
        _survivors.push_back(uiRoot->GetTransform().Root().Owner());
    // The root is kept rather than this object alone, so everything else in its tree survives too.
    _survivors.push_back(GetTransform().Root().Owner());
    for (const Ref<Engine::SceneObject>& survivor : _survivors)
        Scenes::KeepAcrossLoads(*survivor);
    Scenes::sceneReplacing.Add({this, &Boot::OnSceneReplacing});
}

// A load of any other scene leaves the survivors alone. Those already destroyed, or since placed
// under a parent, are skipped.
void Boot::OnSceneReplacing(const std::string& sceneName)
{
    if (sceneName != SceneName)
        return;
    // At the end of the scene that is about to go, they outlast whatever in it still calls the scripts.
    for (const Ref<Engine::SceneObject>& survivor : _survivors)
        if (survivor && !survivor->GetTransform().Parent())
            Scenes::MoveToScene(*survivor, Scenes::Active());
}

void Boot::OnFrame()
{
    if (!Engine::Input::KeyReleased(Engine::Key::Escape))
        return;
    Debugger::Log("<Boot> Update KeyCode.Escape");
    handleEscape();
}

void Boot::handleEscape()
{
    CallDroppingErrors("g_app_escape");
}

// The script function is told about focus, the opposite of pause: pausing calls it with false,
// resuming with true. Unlike the escape and quit hooks, its errors are not dropped here.
void Boot::OnPause(bool pause)
{
    if (const Engine::LuaFunction onFocus = LuaManager::FindFunction("g_app_focus"))
        onFocus.Call(!pause);
}

void Boot::OnQuit()
{
    // Called before the log is closed, so that the hook can still write to it.
    CallDroppingErrors("g_app_quit");
    Debugger::Close();
}

void Boot::OnDestroy()
{
    // Takes back the registration made in SurviveSceneLoads; the object and method must be the
    // same pair, or the callback would stay registered.
    Scenes::sceneReplacing.Remove({this, &Boot::OnSceneReplacing});
    Debugger::Log("<Boot> OnDestroy");
}
