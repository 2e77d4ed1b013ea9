-- Joins screens to scripts: the template "Menu" is driven by the table that ui/Menu.lua returns.
--
-- The app calls these functions of the table, where it has them, with the screen's scene object and no self:
-- OnInit, OnOpen, OnClose, OnShow, OnHide, OnDestroy, and OnEvent(event, controlID, value, object).
-- OnBack() is this game's own addition, for the Escape key.

LuaUIManager = {}

-- The ids that widgets report with. ui/modules/UIEVENT.h has them all.
UIEVENT = {
    UIBUTTON_CLICK = 10,
    UITOGGLE_ONVALUECHANGE = 21,
    UISLIDER_DRAG = 31,
}

local shown = {} -- The names of the modules on show, the topmost last.

local function forget(name)
    for i = #shown, 1, -1 do
        if shown[i] == name then table.remove(shown, i) end
    end
end

function LuaUIManager.GetUILuaTable(name)
    return require("ui." .. name)
end

-- For shared logic that widgets look for, such as "logic.RedPointLogic". This game has none.
function LuaUIManager.GetLuaTable(name)
    return package.loaded[name]
end

function LuaUIManager.Back()
    local screen = shown[#shown] and LuaUIManager.GetUILuaTable(shown[#shown])
    if screen and screen.OnBack then screen.OnBack() end
end

function DispatchEventUIOpen(module)
    print("screen " .. module.uiName)
    forget(module.uiName)
    table.insert(shown, module.uiName)
end

function DispatchEventUIClose(module)
    forget(module.uiName)
end
