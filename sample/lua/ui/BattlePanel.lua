-- The buttons and read-outs over the battle. The joystick, bars, numbers and arrows need no script.

local GameControl = Kestrix.GameControl

local Panel = {}

local PAUSE, WEAPON, ABILITY = 1, 2, 3
local TEXT_WAVE, TEXT_BOSS = 100, 101

local wave, bossBar, coins, weaponName, clipMeter, energyMeter

local function refresh()
    local player = GameControl.GetPlayer()
    local weapon = player and player:GetCurWeapon()
    if not weapon then return end
    clipMeter.fillAmount = weapon:Reloading() and weapon.currentReload / weapon.reloadDuration
        or weapon.currentClip / weapon.clipSize
    energyMeter.fillAmount = player.energy / player.energyFull
    coins.text = tostring(GameControl.GetCredits())
end

function Panel.OnInit(object)
    local function part(path, class) return object.transform:Find(path):GetComponent(class) end
    wave, coins, weaponName = part("Wave/Label", UIText), part("Coins/Label", UIText), part("Weapon/Label", UIText)
    clipMeter, energyMeter = part("Weapon/Meter", Engine.UI.Image), part("Ability/Meter", Engine.UI.Image)
    bossBar = part("BossBar/Fill", Engine.UI.Image)
    UpdateBeat:Add(refresh)
end

function Panel.OnDestroy()
    UpdateBeat:Remove(refresh)
end

-- The last of the `count` waves is the boss's, which has its name for a label.
function Panel.ShowWave(number, count)
    wave:SetTextById(number == count and TEXT_BOSS or TEXT_WAVE, number, count)
end

function Panel.ShowWeapon(weapon)
    weaponName:SetTextById(weapon.ID)
end

function Panel.ShowBoss(hitPoints, full)
    bossBar.transform.parent.sceneObject:SetActive(hitPoints > 0)
    bossBar.fillAmount = hitPoints / full
end

function Panel.OnBack()
    if GameControl.IsGamePlaying() then UIManager.instance:Open("Pause") end
end

function Panel.OnEvent(event, controlID)
    if event ~= UIEVENT.UIBUTTON_CLICK or not GameControl.IsGamePlaying() then return end
    if controlID == PAUSE then
        Panel.OnBack()
    elseif controlID == WEAPON then
        GameControl.GetPlayer():ScrollWeapon(1)
    elseif controlID == ABILITY then
        GameControl.GetPlayer():FireAbility()
    end
end

return Panel
