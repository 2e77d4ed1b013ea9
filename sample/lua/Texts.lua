-- Texts by id, as UIText.textID and Localization.Get ask for them. Each language is a script in texts/.

local english = require "texts.en"

Texts = {}

function GetTextData(id)
    local found, texts = pcall(require, "texts." .. AppConst.lang)
    return found and texts[id] or english[id]
end

-- After a change of language. Closed screens are cached, so their labels are written too.
function Texts.Refresh()
    Localization.CleartextCache()
    local labels = UIManager.instance:GetUIRoot():GetComponentsInChildren(UIText, true)
    for i = 0, labels.Length - 1 do
        if labels[i].textID > 0 then labels[i]:SetTextById(labels[i].textID) end
    end
    LuaUIManager.TellLanguage()
end
