#include "engine/ui/RectTransform.h"
#include "foundation/registry/LuaBinder.h"
#include "tests/support/ScriptedTest.h"

namespace {

using RegistryTest = Testing::ScriptedTest;

TEST_F(RegistryTest, ScriptsSeeTheListedClassesAndNoOthers)
{
    RunLua(R"(
        assert(AppConst.platformName == "android" and Engine.Time and Engine.UI.Text and BrelUI)
        assert(UIState.DESTROYONCLOSE == 2 and Platform.Android == 11)
        assert(LuaManager == nil and UpdateManager == nil and UITopMgr == nil)
        assert(Tween ~= Tweener and AudioManager ~= Kestrix.AudioManager)
        assert(Kestrix.Kex.GameOverHandler and Kestrix.Unit.DamageCallback and Base.Comparison_Wave)
        assert(Kestrix.Weapon.FireCallback and Base.Collections.Generic.List_Weapon().Count == 0))");
    EXPECT_FALSE(Eval<bool>("select(2, pcall(function() return Utils.NetAvailable end)) == true"));
    EXPECT_TRUE(Logged("Register lua type cost time: "));
}

TEST_F(RegistryTest, TheModuleTreeIsWhole)
{
    const Ref<Engine::LuaState> lua = New<Engine::LuaState>();
    lua->DoString("local names = {standard = true} for name in pairs(_G) do names[name] = true end standard = names");
    LuaBinder::Bind(*lua);
    lua->DoString(R"(
        -- Each module, with how many classes and callback types it has.
        local expected = {
            _G = {139, 0}, BrelUI = {2, 0}, Kestrix_UI = {4, 0}, UIButton = {0, 1}, Tween = {0, 1},
            Engine = {5, 0}, ["Engine.UI"] = {17, 0}, ["Engine.UI.Button"] = {1, 0}, ["Engine.UI.InputField"] = {0, 1},
            ["Engine.EventSystems"] = {2, 0}, ["Engine.Events"] = {2, 4}, ["Engine.RectTransform"] = {0, 1},
            ["Engine.Camera"] = {0, 1}, ["Engine.Application"] = {0, 3}, ["Engine.Canvas"] = {0, 1},
            ["Engine.Video"] = {0, 0}, ["Engine.Video.VideoPlayer"] = {0, 4},
            Kestrix = {61, 0}, ["Kestrix.ShootObjectBase"] = {1, 0}, ["Kestrix.Unit"] = {0, 4},
            ["Kestrix.Weapon"] = {0, 1}, ["Kestrix.Kex"] = {0, 37}, ["Kestrix.Collectible"] = {0, 1},
            ["Kestrix.Trigger"] = {0, 1}, ["Kestrix.UnitTracker"] = {1, 0},
            Base = {0, 43}, ["Base.Collections"] = {0, 0}, ["Base.Collections.Generic"] = {4, 0},
            Tweening = {0, 0}, ["Tweening.Tweens"] = {0, 3}, ["Tweening.Tweens.Core"] = {2, 0},
            SafeArea = {0, 0}, ["SafeArea.Layout"] = {1, 0},
        }
        modules, classes, callbacks = 0, 0, 0
        local function walk(path, module)
            local ownClasses, ownCallbacks, isModule = 0, 0, false
            for name, value in pairs(module) do
                local listed = not (module == _G and standard[name])
                if listed and type(value) == "table" then
                    ownClasses, isModule = ownClasses + (getmetatable(value) and 1 or 0), true
                    walk(module == _G and name or path .. "." .. name, value)
                elseif listed and type(value) == "function" and name ~= "New" then
                    assert(value(print) == print, name)
                    ownCallbacks, isModule = ownCallbacks + 1, true
                end
            end
            if not isModule then return end
            local counts = assert(expected[path], path)
            assert(ownClasses == counts[1] and ownCallbacks == counts[2], path .. " " .. ownClasses .. " " .. ownCallbacks)
            modules, classes, callbacks = modules + 1, classes + ownClasses, callbacks + ownCallbacks
        end
        walk("_G", _G))");
    EXPECT_THAT(lua->Evaluate<std::vector<int>>("return {modules, classes, callbacks}"),
                testing::ElementsAre(33, 242, 107));
    lua->Close();
}

TEST_F(RegistryTest, TwoClassesAppearOnlyWhenRequired)
{
    RunLua(R"(
        for _, name in ipairs{"Animation", "RenderTexture"} do
            assert(rawget(Engine, name) == nil)
            require("Engine." .. name)
            assert(Engine[name])
        end)");
}

TEST_F(RegistryTest, ACallbackMadeWithATableGetsItAsSelf)
{
    const auto callback =
        Eval<Engine::Callback<int(int)>>("Base.Func_int_int(function(self, n) return self.base + n end, {base = 40})");
    EXPECT_EQ(callback(2), 42);
}

TEST_F(RegistryTest, ShortcutsMoveAndReadTransformsWithPlainNumbers)
{
    const Ref<Engine::SceneObject> parent = Spawn(R"({"name": "Parent", "position": [10, 0, 0], "scale": [2, 2, 2]})");
    const Ref<Engine::RectTransform> child = Engine::RectTransform::Create("Child");
    SetGlobal("parent", parent);
    SetGlobal("t", child);
    RunLua(R"(
        function near(expected, ...)
            assert(select("#", ...) == #expected)
            for i, value in ipairs{...} do assert(math.abs(value - expected[i]) < 1e-3, i .. ": " .. value) end
        end
        t:parentLuaSet(parent)
        assert(t:parentLuaGet() == parent and t:rootLuaGet() == parent)
        assert(parent.transform:GetChildLua(0).name == "Child" and parent.transform:GetChildLua(1) == nil)
        near({-5, 0, 0}, t:localPositionLuaGet())
        t:localPositionLuaSet(1)
        near({12, 2, 2}, t:positionLuaGet())
        t:localScaleLuaSet(1, 2, 3)
        near({2, 4, 6}, t:lossyScaleLuaGet())

        t:rotationLuaSet(0, 90, 0)
        near({1, 0, 0}, t:forwardLuaGet())
        t:localRotationLuaSet(0, 1, 0, 0)
        near({0, 180, 0}, t:eulerAnglesLuaGet())
        t:rotationLuaSet()
        near({0, 0, 0, 1}, t:rotationLuaGet())
        t:LookAtLua(0, 2, 2)
        near({0, 0, 1}, t:rightLuaGet())

        t:hasChangedLuaSet(false)
        t:parentLuaSet(nil)
        assert(not t:hasChangedLuaGet()))");

    Engine::DestroyNow(parent);
    RunLua(R"(
        t:positionLuaSet(5)
        t:SetParentLua(parent)
        near({0, 0, 0}, t:positionLuaGet())
        near({0, 0, 0, 0}, t:localRotationLuaGet())
        near({1, 1, 1}, t:localScaleLuaGet())
        near({1, 1, 1}, Transform.lossyScaleLuaGet(nil))
        assert(t:rootLuaGet() == nil and t:hasChangedLuaGet() == false))");
}

TEST_F(RegistryTest, ScriptsStartTweensOfTheirOwn)
{
    RunLua(R"(
        t = SceneObject("Door").transform
        Tweener.Move(t, Vector3(4, 0, 0), 0.5):SetEase(Ease.Linear):OnComplete(function() arrived = true end)
        Tweener.Number(t, 0, 10, 0.5, function(value) shown = value end))");
    RunSeconds(0.6f);
    EXPECT_TRUE(Eval<bool>("arrived and t.position.x == 4 and shown == 10"));
}

TEST_F(RegistryTest, AMissingClassOrAWriteToAConstantIsAScriptError)
{
    for (const char* code : {"SceneObject():AddComponent(nil)", "SceneObject():GetComponent('Nonesuch')",
                             "Utils.AddComponent(SceneObject(), AppConst)", "Engine.Time.physicsStep = 0"})
        EXPECT_NE(LuaErrorOf(code), "") << code;
}

} // namespace
