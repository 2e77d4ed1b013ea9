local Menu = {}

local PLAY, SETTINGS = 1, 2
local TEXT_SCORE = 6

-- The ranking is made up. However long it is, the list has objects only for the rows in view.
local PLACES = 1000
local PLAYERS = { "Ada", "Jürgen", "Мила", "小明", "さくら", "สมชาย", "Inês", "민준", "Çağla", "Noël", "Kit" }
local MEDALS = { Color(1, 0.78, 0.24), Color(0.85, 0.89, 0.95), Color(0.87, 0.56, 0.33) }
local NO_MEDAL = Color(0.56, 0.64, 0.77)

local ranking

local function showRow(row, place)
    local function label(name) return row:Find(name):GetComponent(UIText) end
    label("Place").text = tostring(place)
    label("Place").color = MEDALS[place] or NO_MEDAL
    label("Player").text = PLAYERS[(place - 1) % #PLAYERS + 1]
    label("Score").text = Localization.Get(TEXT_SCORE, math.floor(98500 / place ^ 0.4))
end

function Menu.OnInit(object)
    ranking = object:GetComponentInChildren(UIWrapContent, true)
end

function Menu.OnOpen()
    ranking:SetDataNum(PLACES, true, true)
end

function Menu.OnLanguage()
    ranking:SetDataNum(PLACES, true, false)
end

function Menu.OnEvent(event, controlID, value)
    if event == UIEVENT.WRAPCONTENT_ONITEMUPDATE then
        showRow(value[1], value[0] + 1)
    elseif event == UIEVENT.UIHYPERTEXT_CLICK then
        UIManager.instance:Open(value) -- A link's value is the name of a screen.
    elseif event == UIEVENT.UIBUTTON_CLICK then
        if controlID == PLAY then Game.StartBattle() end
        if controlID == SETTINGS then UIManager.instance:Open("Settings") end
    end
end

return Menu
