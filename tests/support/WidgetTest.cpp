/*
 * Opens a UI module whose Lua table is the global `screen`, whatever name is asked for, and
 * collects its events as text. OnEvent notes its arguments first and then calls the global
 * `onEvent`, if a test has set one.
 */
#include "tests/support/WidgetTest.h"

namespace Testing {

WidgetTest::WidgetTest()
{
    // `select("#", ...)` counts nil arguments too, so `note(7, 5, nil)` adds "7 5 nil".
    StartLua(R"(
        local notes = {}
        function note(...)
            local words = {}
            for i = 1, select("#", ...) do words[i] = tostring((select(i, ...))) end
            notes[#notes + 1] = table.concat(words, " ")
        end
        function takeNotes()
            local text = table.concat(notes, ", ")
            notes = {}
            return text
        end
        screen = {OnEvent = function(id, control, value)
            note(id, control, value)
            if onEvent then onEvent(id, control, value) end
        end}
        LuaUIManager = {GetUILuaTable = function() return screen end}
        function DispatchEventUIOpen() end
        function DispatchEventUIClose() end)");
    ProvideResources({});
    OpenModule();
}

void WidgetTest::OpenModule()
{
    module = Spawn(R"({"name": "Screen", "rect": {}, "components": [{"type": "ResModuleUtility"}, {"type": "UIMod"}]})",
                   canvas)
                 ->GetComponent<UIMod>();
}

std::string WidgetTest::Notes()
{
    // Taking the notes also clears them.
    return Eval<std::string>("takeNotes()");
}

} // namespace Testing
