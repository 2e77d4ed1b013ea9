-- The way through the game: from the menu to a battle and back.

local Battle = require "battle.Battle"

Game = {}

-- The module that keeps the scenes' bundles loaded.
local MODULE = "Game"

local function enter(scene)
    UIManager.instance:CloseAllUI()
    AudioManager.instance:StopBGM()
    ResourceManager.instance:LoadSceneAB(scene, MODULE)
    Kestrix.GameControl.LoadScene(scene)
end

function Game.ShowMenu()
    enter("Lobby")
    UIManager.instance:Open("Menu")
end

-- `options` may hold `firstWave` and the player's `position`.
function Game.StartBattle(options)
    Battle.Prepare(options or {})
    enter("Battle")
    AudioManager.instance:PlayBGM("BattleMusic", MODULE, "MainBgm")
end

-- Called by the test scene, which has mounted nothing, with the two values that its harness holds.
function DemoInitBattle(start, firstWave)
    ResourceManager.instance:Mount("base")
    SceneObject.KeepAcrossLoads(SceneObject.Find("Harness"))
    Game.StartBattle({ firstWave = firstWave, position = start.transform.position })
end
