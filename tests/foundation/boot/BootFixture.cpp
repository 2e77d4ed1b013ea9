/*
 * Writes a small app package to disk and starts it, so that tests can watch a boot from outside.
 * The constructor lays down the scenes and the init script, which a test may overwrite before
 * Launch loads the splash scene; frames must then run for the start to advance. What happened is
 * read back from the Lua global `hooks`, from game.log and from the in-memory `log`.
 */
#include "tests/foundation/boot/BootFixture.h"

#include "engine/core/Files.h"
#include "engine/scene/Scenes.h"
#include "tests/support/UIRootJson.h"

namespace Testing {

// g_lua_prepare answers false while `refusals` falls to 2, 1 and 0, and true at -1, on its fourth
// call. Lua subtracts before it concatenates, so a note ends in the frame counted from the
// script's load, as in `app_focus:false@6`.
const std::string BootFixture::InitScript = R"(
    hooks = ""
    local firstFrame, refusals = Engine.Time.frameCount, 3
    for _, name in ipairs{"lua_init", "lua_start", "app_init", "app_start", "app_escape", "app_focus"} do
        _G["g_" .. name] = function(flag)
            hooks = hooks .. name .. (flag == nil and "" or ":" .. tostring(flag)) .. "@" .. Engine.Time.frameCount - firstFrame .. " "
        end
    end
    function g_lua_prepare() refusals = refusals - 1 return refusals < 0 end
    function g_app_quit() Debugger.LogLua("test", "quit hook") error("dropped") end
    function g_lua_destroy() Debugger.LogLua("test", "destroy hook") end
)";

BootFixture::BootFixture()
{
    WriteFile("package/scenes/Splash.scene.json", R"({"objects": [{"components": [{"type": "Splash"}]}]})");
    WriteFile("package/scenes/Game.scene.json",
              std::string(R"({"objects": [{"name": "Boot", "components": [{"type": "Boot"}]},)") + UIRootJson + "]}");
    WriteScript("init", InitScript);
}

std::string BootFixture::UpdateBundle()
{
    // `../..` climbs from a button past Dialog to the root, which holds AssetsUpdate.
    const std::string screen = R"({"rect": {},
        "components": [{"type": "AssetsUpdate", "_hintText": "Hint", "_hintVer": "Version", "_hintSpeed": "Speed",
            "confirmObj": "#Dialog", "confirmTitle": "#Title", "confirmContent": "#Content", "confirmBtn": "#Yes", "cancelBtn": "#No"}],
        "children": [
            {"name": "Hint", "rect": {}, "components": [{"type": "Text"}]},
            {"name": "Version", "rect": {}, "components": [{"type": "Text"}]},
            {"name": "Speed", "rect": {}, "components": [{"type": "Text"}]},
            {"name": "Dialog", "rect": {}, "children": [
                {"name": "Title", "rect": {}, "components": [{"type": "Text"}]},
                {"name": "Content", "rect": {}, "components": [{"type": "Text"}]},
                {"name": "Yes", "rect": {"anchoredPosition": [200, 0]}, "components": [{"type": "Image"},
                    {"type": "Button", "onClick": [{"target": "../..:AssetsUpdate", "method": "OnConfirm"}]}]},
                {"name": "No", "rect": {"anchoredPosition": [-200, 0]}, "components": [{"type": "Image"},
                    {"type": "Button", "onClick": [{"target": "../..:AssetsUpdate", "method": "OnCancel"}]}]}]}]})";
    return std::string(Engine::AsText(
        Engine::AssetBundle::Build("update", {{"AssetsUpdate.template.json", {screen.begin(), screen.end()}}})));
}

void BootFixture::Launch(const std::string& appTxt)
{
    // `appTxt` comes last, so a key that it repeats, such as Lang=de, replaces the default.
    WriteFile("package/app.txt", "DevFlags=2\nSDKMode=0\nLang=en\n" + appTxt);
    Engine::Scenes::Load("Splash");
}

bool BootFixture::RunUntilStarted()
{
    // `hooks` is nil until the init script has run. After a restart, run frames before calling
    // this: the old Lua state still holds app_start and would answer true at once.
    return RunUntil([this] {
        return LuaManager::instance && LuaManager::instance->lua() &&
               Eval<bool>("(hooks or ''):find('app_start') ~= nil");
    });
}

std::string BootFixture::GameLog() const
{
    return Engine::Files::ReadText(TempPath("data/log/game.log")).value_or("");
}

int BootFixture::BootCount() const
{
    // Clearing `log` starts this count again from 0.
    return static_cast<int>(std::ranges::count_if(
        log, [](const LogEntry& entry) { return entry.message.ends_with("<Boot> init step end\n"); }));
}

} // namespace Testing
