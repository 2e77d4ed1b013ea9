/*
 * Waits a hundredth of a second, then loads the scene named by Boot::SceneName.
 */
#include "foundation/boot/Splash.h"

#include "engine/Engine.h"
#include "engine/scene/Scenes.h"
#include "foundation/boot/Boot.h"

ENGINE_TYPE(Splash, Engine::Component);

Engine::Sequence Splash::HandOver()
{
    constexpr float shownSeconds = 0.01f;
    co_await Engine::Seconds(shownSeconds);
    Engine::Scenes::Load(Boot::SceneName);
}
