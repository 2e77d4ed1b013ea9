-- The way through the game: from the menu to a battle and back.

Game = {}

-- The module that keeps the scenes' bundles loaded.
local MODULE = "Game"

local function enter(scene)
    UIManager.instance:CloseAllUI()
    ResourceManager.instance:LoadSceneAB(scene, MODULE)
    Scenes.Load(scene)
end

function Game.ShowMenu()
    enter("Lobby")
    UIManager.instance:Open("Menu")
end

function Game.StartBattle()
    enter("Lobby")
end
