-- Texts by id, as UIText.textID and Localization.Get ask for them. Each language is a script in texts/.

local english = require "texts.en"

function GetTextData(id)
    local found, texts = pcall(require, "texts." .. AppConst.lang)
    return found and texts[id] or english[id]
end
