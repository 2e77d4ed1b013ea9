-- Plays short battles of the sample through its own screens, for SampleSoak. Each has the last wave and the boss.

local GameControl = Kestrix.GameControl

Soak = {}

local FIRST_WAVE, TIME_SCALE, HERO_STRENGTH = 3, 4, 3
local PLAY, PAUSE, WEAPON, ABILITY, RESUME, GIVE_UP, BACK = 1, 1, 2, 3, 1, 2, 1 -- Control ids.
local SCREEN_FRAMES = 15 -- More than a module takes to accept the same button again.

local lines, played, playing = {}, 0, false

-- What the sample prints tells how far it has come.
function print(line) table.insert(lines, line) end

local function hasPrinted(pattern) return table.concat(lines, "\n"):find(pattern) ~= nil end

local function await(pattern)
    while not hasPrinted(pattern) do coroutine.step() end
end

local function click(screen, controlID)
    for _ = 1, SCREEN_FRAMES do coroutine.step() end
    require("ui." .. screen).OnEvent(UIEVENT.UIBUTTON_CLICK, controlID)
end

local prepare = require("battle.Battle").Prepare
require("battle.Battle").Prepare = function() prepare({ firstWave = FIRST_WAVE }) end

local calculateDamage, harm = CalculateDamage, 0
function CalculateDamage(attack, victim)
    return calculateDamage(attack, victim) * (victim.IsPlayer and harm or HERO_STRENGTH)
end

local function fight()
    click("Menu", PLAY)
    await("wave " .. FIRST_WAVE)
    click("BattlePanel", PAUSE)
    click("Pause", RESUME)
    Engine.Time.timeScale = TIME_SCALE
    await("kill")
    click("BattlePanel", WEAPON)
    click("BattlePanel", ABILITY)
    click("BattlePanel", WEAPON)
end

local function win()
    await(" won ")
    assert(hasPrinted("kill Warden") and hasPrinted("effect Coin"))
    click("Result", BACK)
end

local function lose()
    harm = 100
    await(" lost ")
    click("Result", BACK)
end

local function giveUp()
    click("BattlePanel", PAUSE)
    click("Pause", GIVE_UP)
end

local ENDINGS = { win, lose, giveUp }

function Soak.PlayNext()
    local finish = ENDINGS[played % #ENDINGS + 1]
    lines, played, playing, harm = {}, played + 1, true, 0.01
    Soak.driver = coroutine.start(function()
        fight()
        finish()
        playing = false
    end)
end

-- Ends a battle that went astray, wherever it is, and goes back to the menu.
function Soak.Abandon()
    coroutine.stop(Soak.driver)
    playing = false
    Game.ShowMenu()
end

function Soak.IsResting()
    return not playing and hasPrinted("screen Menu$")
end
