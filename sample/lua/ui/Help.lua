local Help = {}

function Help.OnBack()
    UIManager.instance:Close("Help")
end

function Help.OnEvent(event)
    if event == UIEVENT.UIBUTTON_CLICK then Help.OnBack() end
end

return Help
