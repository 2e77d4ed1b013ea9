#include "foundation/lua/LuaConst.h"
#include "foundation/lua/LuaFileUtils.h"
#include "foundation/lua/LuaStateImpl.h"
#include "foundation/lua/SmallLua.h"
#include "tests/support/EncryptedPackage.h"
#include "tests/support/ScriptedTest.h"

using Engine::LogKind;
using Engine::LuaError;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;
using testing::ThrowsMessage;

namespace {

class LuaManagerTest : public Testing::ScriptedTest {
protected:
    static constexpr const char* Hooks = "function g_lua_init() end function g_lua_destroy() end ";

    /// What Init throws with this as the Lua package; empty when it succeeds.
    std::string InitFromPackage(const std::optional<std::string>& package)
    {
        AppConst::encryptLua = 1;
        if (package)
            WriteFile("data/kiv2/lua", *package);
        try {
            Make<LuaManager>()->Init();
            return "";
        } catch (const std::exception& error) {
            return error.what();
        }
    }
};

TEST_F(LuaManagerTest, FunctionsAreFoundByDottedNameWithoutMetamethods)
{
    LuaManager& lua = StartLua(R"(
        Game = {Shop = {Price = function(count) return count * 3 end}, stock = 5}
        Proxy = setmetatable({}, {__index = Game}))");
    EXPECT_EQ(lua.Call<int>("Game.Shop.Price", 4), 12);
    for (const std::string name : {"Game", "Game.stock", "Game.stock.x", "Nowhere.f", "Proxy.Shop.Price"}) {
        EXPECT_FALSE(lua.GetFunction(name, true)) << name;
        EXPECT_TRUE(Logged("Lua function " + name + " not exists"));
        EXPECT_THROW(lua.Call(name), LuaError);
    }
}

TEST_F(LuaManagerTest, AReplacedFunctionIsSeenUnlessSomeoneHoldsTheOldOne)
{
    LuaManager& lua = StartLua("function f() return 1 end");
    EXPECT_EQ(lua.Call<int>("f"), 1);
    RunLua("function f() return 2 end");
    const Engine::LuaFunction held = lua.GetFunction("f");
    RunLua("function f() return 3 end");
    EXPECT_EQ(held.Call<int>(), 2);
    EXPECT_EQ(lua.Call<int>("f"), 2);
}

TEST_F(LuaManagerTest, ScriptsHaveTheNativeModulesTheBeatsAndTheWaits)
{
    StartLua(R"(
        for _, name in ipairs{"pb", "lpeg", "bit", "lfs", "struct", "socket.core", "mime.core", "cjson", "cjson.safe"} do
            assert(require(name))
        end
        frames = 0
        UpdateBeat:Add(function() frames = frames + 1 end)
        coroutine.start(function() coroutine.wait(0.1) waited = true end))");
    RunFrames(3);
    EXPECT_FALSE(Eval<bool>("waited"));
    RunFrames(7);
    EXPECT_TRUE(Eval<bool>("waited"));
    EXPECT_EQ(Eval<int>("frames"), 10);
}

TEST_F(LuaManagerTest, PlainScriptsAreFoundInLowerCaseUnderFoldersOfAnyCase)
{
    WriteFile("Mods/ui/shop.lua", "from = 'mods'");
    WriteScript("ui/shop", "from = 'package'");
    LuaManager& lua = StartLua();
    lua.DoFile("UI/Shop.lua");
    EXPECT_EQ(Eval<std::string>("from"), "package");

    EXPECT_TRUE(LuaFileUtils::Instance().AddSearchPath(TempPath("Mods"), true));
    EXPECT_FALSE(LuaFileUtils::Instance().AddSearchPath(TempPath("Mods/")));
    lua.DoFile("UI/Shop");
    EXPECT_EQ(Eval<std::string>("from"), "mods");
    EXPECT_THAT([&] { lua.DoFile("nope"); },
                ThrowsMessage<LuaError>(StartsWith("cannot open nope: No such file or directory\n\tno file '" +
                                                   TempPath("Mods/nope.lua'"))));
}

TEST_F(LuaManagerTest, WhileThePackageIsOpenScriptsComeOnlyFromIt)
{
    WriteScript("loose", "");
    LuaFileUtils::Instance().AddSearchPath(LuaConst::packagedLuaDir());
    ASSERT_EQ(InitFromPackage(Testing::EncryptedPackage(
                  {{"init.lua", Hooks}, {"ui/shop.lua", "return 1"}, {"bind/tool.lua", "return 2"}})),
              "");
    EXPECT_EQ(Eval<int>("require 'UI.Shop' + require 'Tool'"), 3);
    EXPECT_THAT(LuaErrorOf("require 'loose'"), HasSubstr("not found"));
}

TEST_F(LuaManagerTest, AMissingOrDamagedPackageSaysSo)
{
    const std::string whole = Testing::EncryptedPackage({{"init.lua", Hooks}});
    const auto flipped = [&](std::size_t at) {
        std::string damaged = whole;
        damaged[at] ^= 1;
        return damaged;
    };
    EXPECT_EQ(InitFromPackage(std::nullopt), "no script file");
    EXPECT_EQ(InitFromPackage("not a package at all"), "Failed to lua buffer");
    EXPECT_THAT(InitFromPackage(flipped(30)), StartsWith("Failed to lua buffer"));
    EXPECT_THAT(InitFromPackage(flipped(whole.size() - 20)), HasSubstr("init.lua is damaged"));
    for (const Ref<LuaManager>& manager : Engine::SceneObject::FindAll<LuaManager>())
        manager->lua()->Close();
}

TEST_F(LuaManagerTest, TheStateClosesEvenWhenTheDestroyHookFails)
{
    const Ref<LuaManager> unused = Make<LuaManager>();
    EXPECT_FALSE(unused->GetFunction("f"));
    Engine::DestroyNow(unused);
    EXPECT_THAT(log, IsEmpty());

    const Ref<LuaManager> manager = StartLua("function g_lua_destroy() error('last words') end");
    const Engine::LuaFunction held = manager->GetFunction("g_lua_init");
    Engine::DestroyNow(manager->Owner());
    EXPECT_THAT(TakeLog(LogKind::Exception), ElementsAre(HasSubstr("last words")));
    EXPECT_TRUE(Logged("<LuaManager> OnDestroy!"));
    EXPECT_FALSE(held);
    EXPECT_FALSE(manager->GetFunction("g_lua_init"));
    EXPECT_FALSE(Logged("not exists"));
    EXPECT_EQ(LuaFileUtils::Instance().FindFile("init"), std::nullopt);
}

TEST_F(LuaManagerTest, TheStandAloneStateFindsNoScriptsOnAndroid)
{
    WriteScript("init", R"(
        order = ""
        for _, hook in ipairs{"g_lua_init", "g_lua_start", "g_app_init"} do
            _G[hook] = function() order = order .. hook .. " " end
        end)");
    const auto state = New<LuaWrapper::LuaStateImpl>();
    EXPECT_FALSE(state->Init());
    EXPECT_THAT(TakeLog(LogKind::Warning), ElementsAre(StartsWith("Lua Init Failed: cannot open init")));

    Engine::Application::platform = Engine::Platform::Desktop;
    ASSERT_TRUE(state->Init());
    EXPECT_EQ(state->GetLuaState()->Evaluate<std::string>("return order"), "g_lua_init g_lua_start g_app_init ");
    const Engine::LuaFunction held = state->GetGlobalLuaFunction("g_lua_init");
    state->Dispose();
    EXPECT_FALSE(held);
}

TEST_F(LuaManagerTest, ASmallStateReadsTheDevelopmentFolder)
{
    WriteFile("Lua/tool.lua", "function join(a, b) return Utils.GetTimeFormat(a) .. b end");
    const auto lua = New<SmallLua>();
    lua->Init();
    lua->DoFile("tool");
    EXPECT_EQ(lua->Call<std::string>("join", 61, "!"), "1m 1s!");
    lua->Destroy();
}

} // namespace
