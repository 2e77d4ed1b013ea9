-- Mischief in every kind of callback that the sample's battle hears, for ChaosTest: events of the hub, the battle's
-- hooks, damage, destroy and hit-point callbacks of units, screens and buttons, tweens, delayed calls and the AI's
-- hooks. Each may raise, destroy what it is given, call back into the app (which calls Lua again), or start a coroutine
-- that does the same a few frames on. Load it after soak.lua; Chaos.Start(seed) before a battle, Chaos.Stop() after.
-- What a battle leaves behind is compared with a calm one's, which has the same listeners, hooks and wrappers.

Chaos = {}

local GameControl, Kex = Kestrix.GameControl, Kestrix.Kex

local DEEPEST = 3 -- Callbacks within callbacks, counted on each thread.
local MOST_THREADS = 40
local ROUNDS_OF_A_THREAD = 8

local seed, on = 1, false
local depths = setmetatable({}, { __mode = "k" }) -- By thread; the main one as `MAIN`.
local MAIN = {}
local threads = {} -- The coroutines that Chaos started and that may still wait.
local undo = {} -- Functions that put back what Start changed.

local counts = { calls = 0, raised = 0, destroyed = 0, reentered = 0, threads = 0 }

-- The app's random numbers and `math.random` belong to the game; these are the chaos's own.
local function below(count)
    seed = seed * 16807 % 2147483647
    return seed % count
end
local function chance(percent) return below(100) < percent end
local function pick(items) return items[below(#items) + 1] end

local function isAlive(value)
    if type(value) ~= "userdata" then return false end
    local ok, alive = pcall(SceneObject.IsAlive, value)
    return ok and alive
end

local function anyUnit()
    local units = Kestrix.UnitTracker.GetAllUnitList()
    if #units > 0 then return units[below(#units)] end
end

local function anyMonster()
    local unit = anyUnit()
    if unit and unit.IsHostile then return unit end
end

local act -- (where, ...): the mischief of one callback.

-- A callback for the app to call, whose calls are mischief.
local function chaotic(where)
    return function(...) return act(where, ...) end
end

local function attack()
    local stats = Kestrix.AttackStats()
    stats.attackRange, stats.damageMin, stats.damageMax = -1, 10, 10
    return Kestrix.AttackInstance(GameControl.GetPlayer(), stats, nil, false)
end

-- Every callback that a unit offers.
local function listenTo(unit)
    unit:SetDamageCallback(chaotic("a damage callback"))
    unit:SetDestroyCallback(chaotic("a destroy callback"))
    unit:SetStunChanged(chaotic("a stun callback"))
    unit:SetParalysisChanged(chaotic("a paralysis callback"))
    unit:AddOnHPChange(chaotic("a hit-point callback"))
    unit:AddOnTriggerEnter(chaotic("a trigger callback"))
end

local function tween(target)
    if not isAlive(target) then target = GameControl.GetInstance() end
    local tweener = Tweener.Number(target, 0, 1, 0.02 * below(10), chaotic("a tween's step"))
    tweener:OnComplete(chaotic("a tween's completion"))
    if chance(30) then tweener:SetDelay(0.1) end
end

-- A button of the battle's screens, but the one that would pause it for good.
local PRESSED = { BattlePanel = { [2] = true, [3] = true }, Pause = { [1] = true, [2] = true }, Result = { [1] = true } }

local function anyButton()
    local buttons = SceneObject.FindAll(UIButton)
    if #buttons == 0 then return end
    local button = buttons[below(#buttons)]
    local screen = button.uiMod and PRESSED[button.uiMod.uiName]
    if screen and screen[button.controlID] then return button end
end

local startThread -- Defined below.

-- Ways back into the app, each of which calls Lua again.
local CALLS = {
    function() Kex.CameraShake(0.2) end,
    function() Kex.OnGameMessage("chaos") end,
    function() Kex.OnPerkCurrency(1) end,
    function() Kex.GainAmmoAll() end,
    function() Kex.UpdatePlayerEffect() end,
    function() Kex.PlayerStartMove() Kex.PlayerStopMove() end,
    function() GameControl.OnKexEvent(14) end,
    function() GameControl.OnKexEvent(6) end, -- A weapon's switch without the weapon.
    function() local unit = anyUnit() if unit then unit:ApplyAttack(attack()) end end,
    function() local unit = anyMonster() if unit then unit:GainHitPoint(-40) end end,
    function() local unit = anyUnit() if unit then listenTo(unit) end end,
    function() GameControl.GetPlayer():ScrollWeapon(1) end,
    function() GameControl.GetPlayer():FireAbility() end,
    function()
        local unit = anyMonster()
        if unit and unit.SendAIEvent then unit:SendAIEvent(1, "chaos") end
    end,
    function()
        local unit = anyMonster()
        if unit and unit.DispatchAICommand then
            unit:DispatchAICommand(pick { 0, 2, 4, 5, 7 }, unit.instanceID, 0.3, 0, 0, 0)
        end
    end,
    function()
        local button = anyButton()
        if button then button.uiMod:OnEvent(UIEVENT.UIBUTTON_CLICK, button.controlID, 0) end
    end,
    function()
        -- Only the battle's own panel goes with the battle; the other screens are kept for the next.
        local button = anyButton()
        if button and button.uiMod.uiName == "BattlePanel" then
            button.onClick:Add(chaotic("a button's click"))
            button:OnSubmit()
        end
    end,
    function()
        local button = anyButton()
        if button then button.uiMod:BoardcastOpen() end
    end,
    tween,
    function()
        local frames = 1 + below(30)
        local listener
        listener = function()
            frames = frames - 1
            if frames == 0 then UpdateBeat:Remove(listener) end
            act("a frame's listener")
        end
        UpdateBeat:Add(listener)
    end,
    function() startThread() end,
}

local function callBack(argument)
    counts.reentered = counts.reentered + 1
    local call = pick(CALLS)
    if chance(50) then
        pcall(call, argument)
    else
        call(argument)
    end
end

-- A component or its object. A screen outlasts the battle, and one without its parts would stay on, so it goes whole.
local function destroy(value)
    if value == GameControl.GetPlayer() and not chance(10) then return end
    counts.destroyed = counts.destroyed + 1
    local object = value.sceneObject
    if object and (chance(50) or value.transform.root.name == "UIRoot") then value = object end
    if chance(50) then
        SceneObject.Destroy(value)
    else
        SceneObject.DestroyNow(value)
    end
end

local function mischief(where, ...)
    for i = 1, select("#", ...) do
        local value = select(i, ...)
        if chance(8) and isAlive(value) then destroy(value) end
    end
    if chance(30) then callBack((...)) end
    if chance(8) then startThread() end
    if chance(4) and coroutine.running() then
        -- From a callback that the app called, this is an error: the app cannot be suspended.
        pcall(coroutine.yield)
    end
    if chance(15) then
        counts.raised = counts.raised + 1
        error("chaos in " .. where)
    end
end

act = function(where, ...)
    if not on or coroutine.running() == Soak.driver then return end
    counts.calls = counts.calls + 1
    local thread = coroutine.running() or MAIN
    local depth = depths[thread] or 0
    if depth >= DEEPEST then return end
    depths[thread] = depth + 1
    local ok, failure = pcall(mischief, where, ...)
    depths[thread] = depth
    if not ok then error(failure, 0) end
end

local function liveThreads()
    local count = 0
    for thread in pairs(threads) do
        if coroutine.status(thread) == "dead" then
            threads[thread] = nil
        else
            count = count + 1
        end
    end
    return count
end

local WAITS = {
    coroutine.step,
    function() coroutine.wait(0.05 * below(10)) end,
    coroutine.waitPhysics,
    coroutine.waitEndOfFrame,
}

-- As the scripts' own waits and AI do: calls into the app in a hot loop, and waits.
startThread = function()
    if liveThreads() >= MOST_THREADS then return end
    counts.threads = counts.threads + 1
    coroutine.start(function()
        threads[coroutine.running()] = true
        for _ = 1, 1 + below(ROUNDS_OF_A_THREAD) do
            for _ = 1, below(6) do
                local call = pick(CALLS)
                if chance(70) then pcall(call) else call() end
            end
            act("a coroutine")
            pick(WAITS)()
        end
    end)
end

-- Replaces `table[name]`, where it is a function, with one that also makes mischief, before or after the call.
local function wrap(table, name, where, percent)
    local own = table and table[name]
    if type(own) ~= "function" then return end
    table[name] = function(...)
        if chance(percent) and chance(30) then act(where .. ", before", ...) end
        local results = { own(...) }
        if chance(percent) then act(where, ...) end
        return unpack(results)
    end
    undo[#undo + 1] = function() table[name] = own end
end

local HOOKS = {
    -- name, how often it is called for mischief (percent)
    { "g_kex_on_event", 100 }, { "g_ai_instance_init", 100 }, { "g_ai_task_complete", 100 },
    { "g_ai_instance_event", 100 }, { "g_ai_instance_destroy", 100 }, { "CalculateDamage", 100 },
    { "CalculateProp", 20 }, { "FireAbility", 100 }, { "GetSelectedWeapon", 100 }, { "GetPlayerMaxHP", 5 },
    { "GetTextData", 20 }, { "DispatchEventUIOpen", 100 }, { "DispatchEventUIClose", 100 }, { "OnClickScreen", 100 },
}

local SCREENS = { "ui.BattlePanel", "ui.Pause", "ui.Result" }
local SCREEN_CALLS = { "OnInit", "OnOpen", "OnClose", "OnShow", "OnHide", "OnEnable", "OnDisable", "OnDestroy",
                       "OnEvent", "OnParam" }

-- The hub's events, with how often each is heard for mischief.
local EVENTS = {
    { "onGameMessageE", 100 }, { "onGamePauseE", 100 }, { "onGameOverE", 100 }, { "onAutoPickCollectibleE", 100 },
    { "onGameRestartE", 100 }, { "onObjectiveCompletedE", 100 }, { "onTimeWarningE", 100 }, { "onTimeUpE", 100 },
    { "onNewUnitE", 100 }, { "onDestroyUnitE", 100 }, { "onGainEffectE", 100 }, { "onResetAllEffectE", 100 },
    { "onPlayerDamagedE", 100 }, { "onPlayerDestroyedE", 100 }, { "onPlayerRespawnedE", 100 },
    { "onReloadingE", 100 }, { "onSwitchWeaponE", 100 }, { "onSwitchAbilityE", 100 }, { "onNewAbilityE", 100 },
    { "onNewWeaponE", 100 }, { "onFireFailE", 30 }, { "onFireAltFailE", 100 }, { "onAbilityActivationFailE", 100 },
    { "onPerkCurrencyE", 100 }, { "onCameraShakeE", 30 }, { "onSplitSOHitMonsterE", 100 }, { "onSkillInitedE", 100 },
    { "onPlayerStartMoveE", 100 }, { "onPlayerStopMoveE", 100 }, { "onShootTargetChangedE", 10 },
    { "onGainAmmoAllE", 100 }, { "onUpdatePlayerEffectE", 20 }, { "onOutOfAmmoE", 100 }, { "onBeenAimedE", 30 },
    { "onChargeStartE", 100 }, { "onChargeFinishedE", 100 }, { "onChargeFiredE", 100 },
}

local UNIT_SPAWNED = 15

-- A calm start changes the same, and makes no mischief.
function Chaos.Start(chosen, calm)
    seed, on = chosen % 2147483646 + 1, not calm
    for key in pairs(counts) do counts[key] = 0 end
    -- The controller fetches the battle's hooks when it is made, so they are wrapped before the battle's scene loads.
    for _, hook in ipairs(HOOKS) do wrap(_G, hook[1], hook[1], hook[2]) end
    wrap(GameSettings, "GetSettingByName", "GameSettings.GetSettingByName", 5)
    for _, screen in ipairs(SCREENS) do
        for _, name in ipairs(SCREEN_CALLS) do wrap(require(screen), name, screen .. "." .. name, 100) end
    end
    local onEvent = g_kex_on_event
    g_kex_on_event = function(id, unit, ...)
        if id == UNIT_SPAWNED and isAlive(unit) then listenTo(unit) end
        return onEvent(id, unit, ...)
    end
    undo[#undo + 1] = function() g_kex_on_event = onEvent end
    for _, event in ipairs(EVENTS) do
        local name, percent = event[1], event[2]
        local listener = function(...) if chance(percent) then act(name, ...) end end
        Kex[name]:Add(listener)
        undo[#undo + 1] = function() Kex[name]:Remove(listener) end
    end
end

-- Puts back what Start changed, and stops the coroutines. Answers what the chaos did.
function Chaos.Stop()
    on = false
    for i = #undo, 1, -1 do undo[i]() end
    undo = {}
    for thread in pairs(threads) do coroutine.stop(thread) end
    threads = {}
    return counts.calls, counts.raised, counts.destroyed, counts.reentered, counts.threads
end
