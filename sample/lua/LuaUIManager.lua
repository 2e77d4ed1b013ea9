-- Joins screens to scripts: the template "Menu" is driven by the table that ui/Menu.lua returns.
--
-- The app calls these functions of the table, where it has them, with the screen's scene object and no self:
-- OnInit, OnOpen, OnClose, OnShow, OnHide, OnDestroy, and OnEvent(event, controlID, value, object).
-- This game adds OnBack(), for the Escape key, and OnLanguage(), for texts that a script has put together.

LuaUIManager = {}

-- The ids that widgets report with. docs/scripting.md has them all.
UIEVENT = {
    UIBUTTON_CLICK = 10,
    UITOGGLE_ONVALUECHANGE = 21,
    WRAPCONTENT_ONITEMUPDATE = 53,
    UIHYPERTEXT_CLICK = 201,
}

local shown = {} -- The names of the modules on show, the topmost last.

local backdrops -- Made when a screen first asks for one.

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

function LuaUIManager.TellLanguage()
    for _, name in ipairs(shown) do
        local screen = LuaUIManager.GetUILuaTable(name)
        if screen.OnLanguage then screen.OnLanguage() end
    end
end

-- Puts a blurred picture of what is on show behind a screen. It is taken at the end of this frame, without the screen.
local function blurBehind(screen)
    local group = screen:GetComponent(CanvasGroup)
    group.alpha = 0
    backdrops = backdrops or UIManager.InstantiateToParent(screen:GetPrefab("Backdrops", false), screen.transform.root)
    backdrops:SendMessage("Spawn", screen)
    coroutine.step()
    group.alpha = 1
end

local function wantsBlur(module)
    local screen = module:GetComponent(UISystem)
    return screen and screen.blur
end

-- Asked to clear away touch sparkles before such a picture is taken.
FXManager = { DespawnAll = function() end }

function DispatchEventUIOpen(module)
    print("screen " .. module.uiName)
    forget(module.uiName)
    table.insert(shown, module.uiName)
    if wantsBlur(module) then coroutine.start(blurBehind, module) end
end

function DispatchEventUIClose(module)
    forget(module.uiName)
    if SceneObject.IsAlive(backdrops) and wantsBlur(module) then backdrops:SendMessage("DeSpawn", module) end
end
