#include "app/kestrix/Options.h"
#include "engine/Engine.h"
#include "engine/core/DebugLines.h"
#include "engine/device/Application.h"
#include "engine/device/MainLoop.h"
#include "engine/device/Window.h"
#include "engine/graphics/Graphics.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Scenes.h"
#include "foundation/boot/Splash.h"
#include "foundation/config/AppConst.h"
#include "foundation/utilities/ScopeExit.h"

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <random>

using Engine::Application;
namespace fs = std::filesystem;

namespace {

constexpr float HeadlessFrameTime = 1.0f / 60;

void HandleSignals()
{
    // Once only: a second signal ends an app that is stuck inside a frame.
    struct sigaction quit = {};
    quit.sa_handler = [](int) { Application::Quit(); };
    quit.sa_flags = SA_RESETHAND | SA_RESTART;
    sigaction(SIGINT, &quit, nullptr);
    sigaction(SIGTERM, &quit, nullptr);
    // A peer that hangs up is an error of that write, not the end of the app.
    std::signal(SIGPIPE, SIG_IGN);
}

void SetUpEngine(const Options& options)
{
    fs::create_directories(options.data);
    Application::packagePath = fs::canonical(options.package);
    Application::dataPath = fs::canonical(options.data);
    Application::headless = options.headless;
    Engine::Random::Seed(options.seed ? *options.seed : std::random_device()());
    Engine::DebugLines::SetEnabled(options.debugDraw);
    if (options.headless)
        Engine::Time::SetFixedFrameTime(HeadlessFrameTime);
    else
        Engine::Window::Open("Kestrix");
}

void LoadFirstScene(const Options& options)
{
    // A scene that is started directly has no start-up component to read the configuration.
    const bool direct = !options.scene.empty();
    if (direct)
        AppConst::Init();
    const std::string name = direct ? options.scene : Splash::SceneName;
    Engine::Scenes::Load(name);
    Engine::Scenes::RunRequests();
    if (Engine::Scenes::Active().Name().empty())
        throw std::runtime_error("the package " + options.package + " has no usable scene " + name);
}

void Play(const Options& options)
{
    const auto input = options.input.empty() ? Engine::InputRecording() : Engine::InputRecording::Load(options.input);
    SetUpEngine(options);
    const ScopeExit shutDown([] {
        Engine::Frame::SendQuit();
        Engine::Frame::ShutDown();
        Engine::Window::Close();
    });
    HandleSignals();
    LoadFirstScene(options);
    Engine::MainLoop::Run(input, options.frames);
    if (!options.screenshot.empty())
        Engine::Graphics::SaveScreenshot(options.screenshot);
}

} // namespace

int main(int argc, char** argv)
{
    // In a file or pipe too, what the scripts print comes at once and in order with the log.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    try {
        if (const std::optional<Options> options = Options::Parse(argc, argv))
            Play(*options);
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "kestrix: %s\n", error.what());
        return EXIT_FAILURE;
    }
}
