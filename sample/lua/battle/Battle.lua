-- The course of a battle. The app only reports what happens: winning and losing are decided here.

require "battle.Rules"
require "battle.AI"
local Effects = require "battle.Effects"
local Panel = require "ui.BattlePanel"

local GameControl = Kestrix.GameControl

local Battle = { kills = 0 }

local COIN, MEDKIT = 1, 2 -- Ids in CollectibleDB.json.
local COIN_CHANCE, MEDKIT_CHANCE = 0.5, 0.15
local AIR_DROP_WAVE, AIR_DROP_PLACE = 3, Vector3(0, 0, -8)
local TEXT_SUPPLIES, TEXT_OVERDRIVE = 109, 112

local options, loader, startTime, wave, waveCount

-- The log of a battle, which tests/sample/run reads.
local function report(what)
    print(string.format("battle %.2f %s", Engine.Time.time - startTime, what))
end

-- Before the scene loads.
function Battle.Prepare(chosen)
    options = chosen
end

-- The app asks for these when the player starts.
function GetSelectedWeapon()
    local function make(name) return loader:LoadPrefab(name, true):GetComponent(Kestrix.Weapon) end
    return { make("Blaster"), make("Scattergun") }
end

local function announce(text, place)
    Kestrix.TextOverlay(place, GetTextData(text), Color.cyan, 1.2)
end

local function dropSupplies()
    SceneObject.Instantiate(loader:LoadPrefab("AirDrop"), AIR_DROP_PLACE, Quaternion.identity)
    Kestrix.MonsterIndicator.GetInstance():FindAirDropSupply()
    announce(TEXT_SUPPLIES, AIR_DROP_PLACE)
end

local function onPlayerEffect(effect)
    report("effect " .. effect.name)
    if effect.name == "Coin" then GameControl.GainCredits(1) end
    if effect.name == "Overdrive" then announce(TEXT_OVERDRIVE, effect.owner.transform.position) end
end

-- The hub has further events, which come without an id.
Kestrix.Kex.onGainEffectE:Add(onPlayerEffect)

local function win()
    GameControl.StageClear()
    coroutine.wait(0.6) -- A head start for the coins, which now fly to the player.
    GameControl.GameOver(true)
end

local function loadDatabases()
    Effects.Load()
    Kestrix.Collectible_DB.Init(loader)
    Kestrix.Ability_DB.Init(loader)
    Kestrix.Ability_DB.Preload(loader, { 1, 2, 3 })
end

-- The databases remember every copy that a battle has made, and with it the copy's unit.
Scenes.sceneUnloaded:Add(function()
    Kestrix.Ability_DB.UnloadAll()
    Kestrix.Effect_DB.UnloadAll()
end)

-- Every unit has a blob under it. The sun's shadows are for the higher quality levels.
local function chooseShadows()
    GraphicsHelper.EnableFakeShadow()
    if AppConst.qualityLevel >= 2 then GraphicsHelper.EnableShadow() else GraphicsHelper.DisableShadow() end
end

-- A handler for each battle event that this game cares about.
local on = {}

function on.GameStart()
    Battle.kills, startTime, wave = 0, Engine.Time.time, 0
    loader = GameControl.GetInstance():GetComponent(ResModuleUtility)
    loadDatabases()
    chooseShadows()

    local spawner = SceneObject.FindFirst(Kestrix.UnitSpawner)
    waveCount = #spawner.waveList -- The boss's wave among them.
    for _ = 2, options.firstWave or 1 do spawner.waveList:RemoveAt(0) end
    spawner:Init()
    spawner:AddOnCleared(function() coroutine.start(win) end)
    if options.position then GameControl.GetPlayer().transform.position = options.position end
    report("start")
end

function on.UnitSpawned(unit)
    local number = unit.waveID + (options.firstWave or 1)
    if number == wave then return end
    wave = number
    report("wave " .. wave)
    Panel.ShowWave(wave, waveCount)
    if wave == AIR_DROP_WAVE then dropSupplies() end
end

function on.UnitDropItem(unit)
    Battle.kills = Battle.kills + 1
    report("kill " .. unit.name)
    local luck = XRandom.Value()
    local item = luck < MEDKIT_CHANCE and MEDKIT or luck < MEDKIT_CHANCE + COIN_CHANCE and COIN
    if item then Kestrix.CollectibleDropManager.DropItem(item, unit.transform.position) end
end

function on.SwitchWeapon(weapon)
    report("weapon " .. weapon.name)
    Panel.ShowWeapon(weapon)
end

on.BossHP = Panel.ShowBoss

function on.PlayerDie()
    if not GameControl.IsGameOver() then GameControl.PlayerDestroyed() end
end

function on.GameOver()
    report((GameControl.GetWon() and "won" or "lost") .. " with " .. GameControl.GetPlayer().hitPoint .. " hit points")
    UIManager.instance:Open("Result")
end

-- The ids are listed in docs/scripting.md.
local EVENTS = {
    [1] = on.GameStart, [4] = on.GameOver, [6] = on.SwitchWeapon, [10] = on.BossHP, [12] = on.UnitDropItem,
    [15] = on.UnitSpawned, [20] = on.PlayerDie,
}

function g_kex_on_event(id, ...)
    if EVENTS[id] then EVENTS[id](...) end
end

return Battle
