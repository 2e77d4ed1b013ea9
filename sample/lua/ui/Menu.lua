local Menu = {}

local PLAY = 1

function Menu.OnEvent(event, controlID)
    if event == UIEVENT.UIBUTTON_CLICK and controlID == PLAY then Game.StartBattle() end
end

return Menu
