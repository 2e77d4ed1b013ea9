/*
 * Sets up a fixture in which a UI module's Lua table is a stub, so that tests can read which hooks
 * ran and in what order. The hooks and the two broadcasts append to one global list, `calls`,
 * which TakeCalls joins and replaces.
 */
#include "tests/support/ScreenTest.h"

#include "engine/ui/canvas/Canvas.h"
#include "tests/support/Resources.h"
#include "tests/support/UIRootJson.h"

namespace Testing {

ScreenTest::ScreenTest()
{
    // `__index` makes a function for whatever hook is looked up, so none is ever nil: `OnOpen` on
    // the table for "Shop" notes "Shop.OnOpen".
    StartLua(R"(
        calls, on, LuaUIManager = {}, {}, {}
        function LuaUIManager.GetUILuaTable(name)
            return setmetatable({}, {__index = function(_, hook)
                return function(...)
                    local call = name .. "." .. hook
                    calls[#calls + 1] = call
                    if on[call] then return on[call](...) end
                end
            end})
        end
        function DispatchEventUIOpen(module) calls[#calls + 1] = "+" .. module.uiName end
        function DispatchEventUIClose(module) calls[#calls + 1] = "-" .. module.uiName end)");
    Spawn(UIRootJson);
    ui = Make<UIManager>();
    SetGlobal("ui", ui);
}

void ScreenTest::ProvideScreens(const Screens& screens)
{
    Files files;
    // The comma goes in only after fields, since a leading one would not be valid JSON.
    for (const auto& [name, fields] : screens)
        files.emplace_back(name + ".template.json", R"({"rect": {}, "components": [{)" + fields +
                                                        (fields.empty() ? "" : ", ") + R"("type": "UISystem"}]})");
    ProvideResources(files);
}

std::string ScreenTest::TakeCalls()
{
    // The stubs look `calls` up anew at each call, so they go on with the new table.
    return Lua().Evaluate<std::string>("local text = table.concat(calls, ' ') calls = {} return text");
}

std::string ScreenTest::PlaceOf(const std::string& name) const
{
    const Ref<UISystem> screen = ui->GetDlg(name);
    return screen->GetTransform().Parent()->Name() + " " +
           std::to_string(screen->GetComponent<Engine::Canvas>()->SortingOrder());
}

} // namespace Testing
