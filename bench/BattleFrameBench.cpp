#include "battle/core/ai/UnitAI.h"
#include "battle/core/control/GameControl.h"
#include "battle/core/hub/Kex.h"
#include "battle/core/player/UnitPlayer.h"
#include "bench/Bench.h"
#include "engine/core/Files.h"
#include "engine/device/Application.h"
#include "engine/scene/Frame.h"
#include "foundation/config/AppConst.h"
#include "foundation/lua/LuaManager.h"

#include <filesystem>
#include <unistd.h>

namespace {

constexpr int Units = 500;
constexpr int Frames = 60;

constexpr const char* Rules = R"(
    function g_lua_init() end
    function g_lua_destroy() end
    function g_kex_on_event() end
    function g_ai_instance_init(ai) return ai:DispatchAICommand(2, 1, 999, 0, 0, 0) end
    function g_ai_instance_event() end
    function g_ai_instance_destroy() end
    function g_ai_task_complete() end
    function GetSelectedWeapon() return {} end
    function GetPlayerMaxHP() return 100 end
    GameSettings = {GetSettingByName = function() return 0 end}
)";

/// The least that a chaser can do: turn toward the origin and step forward.
class BareChaser : public Engine::Component {
    void OnFrame() override
    {
        Engine::Transform& body = GetTransform();
        body.SetRotation(Quaternion::RotateTowards(body.Rotation(), Quaternion::LookRotation(-body.Position()), 1.5f));
        body.Translate(Vector3::Forward * (3 * Engine::Time::Delta()));
    }
};

ENGINE_TYPE(BareChaser, Engine::Component);

void StartBattle()
{
    const auto package = std::filesystem::temp_directory_path() / ("kestrix-bench-" + std::to_string(getpid()));
    Engine::Application::packagePath = package;
    Engine::Files::Replace(package / "lua/init.lua", Engine::AsBytes(Rules));
    AppConst::Prepare();
    const Ref<Engine::SceneObject> managers = Engine::SceneObject::Create();
    managers->AddComponent<LuaManager>()->Init();
    std::filesystem::remove_all(package);

    managers->AddComponent<Kestrix::GameControl>();
    Kestrix::GameControl::SetPlayer(Engine::SceneObject::Create()->AddComponent<Kestrix::UnitPlayer>());
}

/// They start too far away to arrive.
double SecondsPerFrame(void (*equip)(Engine::SceneObject&))
{
    const Ref<Engine::SceneObject> crowd = Engine::SceneObject::Create();
    for (int i = 0; i < Units; ++i) {
        const Ref<Engine::SceneObject> unit = Engine::SceneObject::Create("", crowd->GetTransform());
        unit->GetTransform().SetPosition(Quaternion::Euler(0, 360.0f * static_cast<float>(i) / Units, 0) *
                                         Vector3{0, 0, 99});
        equip(*unit);
    }
    const double seconds = Bench::SecondsPerCall(Frames, Engine::Frame::Run);
    Engine::DestroyNow(crowd);
    return seconds;
}

/// A battle frame in which 500 scripted units chase the player, think and retarget, against 500 bare chasers.
const Bench::Figure figure("battle-frame", [] {
    const double bare = SecondsPerFrame([](Engine::SceneObject& unit) { unit.AddComponent<BareChaser>(); });
    StartBattle();
    return SecondsPerFrame([](Engine::SceneObject& unit) {
               const Ref<Kestrix::UnitAI> ai = unit.AddComponent<Kestrix::UnitAI>();
               ai->aiType = "Chaser";
               ai->targetTypes = Kestrix::Kex::UT_PlayerAlly;
           }) /
           bare;
});

} // namespace
