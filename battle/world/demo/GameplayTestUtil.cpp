/*
 * Brings up the language, resource, Lua and download services on its own object, then starts a
 * demo battle from the scripts. OnCreate adds the services and copies the optional Boot object;
 * OnStart depends on the Lua manager made there.
 */
#include "battle/world/demo/GameplayTestUtil.h"

#include "content/resources/ResourceManager.h"
#include "content/sync/DLCManager.h"
#include "engine/scene/Scenes.h"
#include "foundation/config/AppConst.h"
#include "foundation/lua/LuaManager.h"

ENGINE_TYPE(GameplayTestUtil, Engine::Component);

void GameplayTestUtil::Describe(Engine::Type<GameplayTestUtil>& type)
{
    // Before the battle's own components, which look for the Lua manager when they are created.
    type.Order(Engine::EngineOrder / 2)
        .Field("Boot", &GameplayTestUtil::Boot)
        .Field("TestPrefab", &GameplayTestUtil::TestPrefab)
        .Field("TestSection", &GameplayTestUtil::TestSection);
}

void GameplayTestUtil::OnCreate()
{
    AppConst::InitLang();
    Owner().AddComponent<ResourceManager>()->OnInit();
    Owner().AddComponent<LuaManager>()->Init();
    Owner().AddComponent<DLCManager>();
    // The services above are added either way; just the copied object depends on Boot.
    if (!Boot)
        return;
    const Ref<Engine::SceneObject> boot = Engine::Instantiate(Boot);
    boot->name = "Kestrix";
    Engine::Scenes::KeepAcrossLoads(*boot);
}

void GameplayTestUtil::OnStart()
{
    LuaManager::instance->DoString("g_lua_start()");
    LuaManager::instance->DoString("g_app_init()");
    // The lookup comes after both start calls, so it also finds a function that they define.
    // Without DemoInitBattle no battle is started here.
    if (const Engine::LuaFunction initBattle = LuaManager::FindFunction("DemoInitBattle"))
        initBattle.Call(TestPrefab, TestSection);
}
