local Options = require "Options"

local Settings = {}

local SOUND, VOLUME, FIRST_CHOICE = 1, 2, 10

-- Each language is named in itself, so that a player can find the way back.
local LANGUAGES = {
    { value = "en", text = "English" },
    { value = "de", text = "Deutsch" },
    { value = "ru", text = "Русский" },
    { value = "zh_hans", text = "简体中文" },
    { value = "jp", text = "日本語" },
    { value = "th", text = "ไทย" },
}
local QUALITIES = { { value = 1, textID = 14 }, { value = 2, textID = 15 }, { value = 3, textID = 16 } }

local volume
local choices -- What each of those toggles does, in the order of their control ids.

local function addChoices(screen, group, options, current, choose)
    for _, option in ipairs(options) do
        local object = UIManager.InstantiateToParent(screen:GetPrefab("Choice", false), group.transform)
        object.name = tostring(option.value)
        local label = object:GetComponentInChildren(UIText)
        if option.text then label.text = option.text else label:SetTextById(option.textID) end

        local toggle = object:GetComponent(UIToggle)
        toggle.uiMod = screen
        toggle.controlID = FIRST_CHOICE + #choices
        toggle:SetIsOnWithoutNotify(option.value == current)
        toggle.group = group
        table.insert(choices, function() choose(option.value) end)
    end
end

function Settings.OnOpen(object)
    local screen = object:GetComponent(UISystem)
    if not screen.isFirst then return end
    local function find(name, class) return object.transform:Find("Panel/" .. name):GetComponent(class) end

    find("Sound", UIToggle):SetIsOnWithoutNotify(Options.IsSoundOn())
    volume = find("Volume", UISlider)
    volume:SetValueWithoutNotify(Options.Volume())
    choices = {}
    addChoices(screen, find("Languages", ToggleGroup), LANGUAGES, AppConst.lang, Options.SetLanguage)
    addChoices(screen, find("Qualities", ToggleGroup), QUALITIES, AppConst.qualityLevel, Options.SetQuality)
end

function Settings.OnClose()
    Options.Save()
end

function Settings.OnBack()
    UIManager.instance:Close("Settings")
end

function Settings.OnEvent(event, controlID, value)
    if event == UIEVENT.UIBUTTON_CLICK then
        Settings.OnBack()
    elseif controlID == VOLUME then
        Options.SetVolume(volume.value)
    elseif event == UIEVENT.UITOGGLE_ONVALUECHANGE then
        if controlID == SOUND then
            Options.SetSoundOn(value)
        elseif value then
            choices[controlID - FIRST_CHOICE + 1]()
        end
    end
end

return Settings
