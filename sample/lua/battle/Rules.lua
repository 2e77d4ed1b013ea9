-- The numbers that the app asks the scripts for.

local GameControl, TextOverlay, TextType = Kestrix.GameControl, Kestrix.TextOverlay, Kestrix.TextOverlayType

local CRITICAL_CHANCE, CRITICAL_FACTOR = 0.1, 2
local HURT, CRITICAL = Color(1, 0.35, 0.35), Color(1, 0.8, 0.2)
local ABOVE_HEAD = Vector3(0, 2, 0)

-- Once for every hit. The victim loses what this answers.
function CalculateDamage(attack, victim)
    local damage = math.floor(XRandom.Range(attack.aStats.damageMin, attack.aStats.damageMax) + 0.5)
    local color, size = victim.IsPlayer and HURT or Color.white, 1
    if attack:GetSrcPlayer() and XRandom.Value() < CRITICAL_CHANCE then
        damage, color, size = damage * CRITICAL_FACTOR, CRITICAL, 1.4
    end
    TextOverlay(victim.transform.position + ABOVE_HEAD, tostring(damage), TextType.DMG_NORM, color, size)
    return damage
end

function GetPlayerMaxHP()
    return GameControl.GetPlayer().hitPointFull
end

GameSettings = {}

local SETTINGS = { AimCondition = 0 } -- 0 aims at the nearest monster, 1 at the weakest.

function GameSettings.GetSettingByName(name)
    return SETTINGS[name]
end

-- The energy that the ability costs comes back with time.
UpdateBeat:Add(function()
    local player = GameControl.GetPlayer()
    if player then player:GainEnergy(player.energyRate * Engine.Time.deltaTime) end
end)
