local Battle = require "battle.Battle"

local Result = {}

local TEXT_WON, TEXT_LOST, TEXT_KILLS, TEXT_COINS = 105, 106, 107, 114

function Result.OnOpen(object)
    local function label(name) return object.transform:Find(name):GetComponent(UIText) end
    local won = Kestrix.GameControl.GetWon()
    label("Title"):SetTextById(won and TEXT_WON or TEXT_LOST)
    label("Title").color = won and Color(1, 0.78, 0.24) or Color(1, 0.35, 0.35)
    -- Not by id: a label that has yet to start would then show that text again, without the numbers.
    label("Kills").text = Localization.Get(TEXT_KILLS, Battle.kills)
    label("Coins").text = Localization.Get(TEXT_COINS, Kestrix.GameControl.GetCredits())
end

function Result.OnBack()
    Game.ShowMenu()
end

function Result.OnEvent(event)
    if event == UIEVENT.UIBUTTON_CLICK then Game.ShowMenu() end
end

return Result
