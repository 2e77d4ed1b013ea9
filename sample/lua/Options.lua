-- The player's choices. Each acts at once, and is applied again at the next start.

local Preferences = Engine.Preferences

local Options = {}

-- The master volume runs from -40 dB at 0 to +20 dB at 1.
local FULL_VOLUME, SILENT = 2 / 3, -2 / 3

function Options.IsSoundOn()
    return Preferences.GetInt("sound", 1) == 1
end

-- From 0 to 1.
function Options.Volume()
    return Preferences.GetFloat("volume", 1)
end

local function applySound()
    local audible = Options.IsSoundOn() and Options.Volume() > 0
    AudioManager.instance:SetMasterVolume(audible and Options.Volume() * FULL_VOLUME or SILENT)
end

function Options.SetSoundOn(on)
    Preferences.SetInt("sound", on and 1 or 0)
    applySound()
end

function Options.SetVolume(volume)
    Preferences.SetFloat("volume", volume)
    applySound()
end

-- The app starts in the language of app.txt. This game's texts are all in its scripts, so it needs no language pack.
function Options.SetLanguage(code)
    Preferences.SetString("language", code)
    AppConst.lang = code
    Texts.Refresh()
end

function Options.SetQuality(level)
    GraphicQuality.SetQuality(tostring(level))
    GraphicQuality.WriteGraphic()
end

function Options.Save()
    Preferences.Save()
end

function Options.Load()
    GraphicQuality.Init()
    applySound()
    if Preferences.HasKey("language") then Options.SetLanguage(Preferences.GetString("language")) end
end

return Options
