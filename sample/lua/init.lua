-- The first script to run. It defines the hooks that the app calls, in the order in which it calls them.

function g_lua_init()
    require "Texts"
    require "LuaUIManager"
    require "Game"
end

-- Asked once a frame until it answers true: the place to wait for preloading.
function g_lua_prepare()
    return true
end

function g_lua_start() end

function g_app_init()
    require("Options").Load()
end

function g_app_start()
    SceneObject.Destroy(SceneObject.Find("AssetsUpdate"))
    Game.ShowMenu()
end

-- The Escape key, or a phone's back key.
function g_app_escape()
    LuaUIManager.Back()
end

function g_app_focus(focused) end

function g_app_quit()
    print("quit")
end

function g_lua_destroy() end

-- Every touch of the screen, for a game that shows a sparkle there.
function OnClickScreen() end
