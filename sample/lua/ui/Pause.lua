local Pause = {}

local RESUME, GIVE_UP = 1, 2

function Pause.OnOpen()
    Kestrix.Kex.GamePause(true)
end

function Pause.OnBack()
    UIManager.instance:Close("Pause")
    Kestrix.Kex.GamePause(false)
end

function Pause.OnEvent(event, controlID)
    if event ~= UIEVENT.UIBUTTON_CLICK then return end
    if controlID == RESUME then Pause.OnBack() end
    if controlID == GIVE_UP then Game.ShowMenu() end
end

return Pause
