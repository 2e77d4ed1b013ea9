/*
 * Gives each test its own engine state and tears it down again. The constructor makes a temporary
 * folder, resets clock and random seed, and copies each logged message into `log`; the destructor
 * shuts the scene down, closes Lua and then judges what the log still holds. In between, tests
 * advance the engine only by running frames.
 */
#include "tests/support/EngineTest.h"

#include "engine/assets/Json.h"
#include "engine/core/Files.h"
#include "engine/device/Application.h"
#include "engine/device/Device.h"
#include "engine/scene/Frame.h"

#include <filesystem>

namespace Testing {

using namespace Engine;

EngineTest::EngineTest() : _folder((std::filesystem::temp_directory_path() / "kestrix-XXXXXX").string())
{
    // mkdtemp writes the unique name over the X's in place, so `_folder` holds the real path from
    // here on.
    if (!mkdtemp(_folder.data()))
        throw std::runtime_error("Cannot make " + _folder);
    std::filesystem::create_directory(Application::packagePath = TempPath("package"));
    std::filesystem::create_directory(Application::dataPath = TempPath("data"));
    Time::Reset();
    Time::SetFixedFrameTime(1.0f / 60);
    Random::Seed(1);
    // As for the clock, what a test sees does not depend on the machine that runs it.
    Device::Current().reachability = Reachability::LocalNetwork;
    Log::SetEcho(std::getenv("KESTRIX_TEST_LOG") != nullptr);
    Log::MessageReceived().Add([this](const std::string& message, const std::string& stack, LogKind kind) {
        log.push_back({kind, stack.empty() ? message : message + "\n" + stack});
    });
}

EngineTest::~EngineTest()
{
    // The objects' last callbacks may still need the Lua state, and what that held goes in the second round.
    Frame::ShutDown();
    DestroyNow(_lua);
    _lua = nullptr;
    Frame::ShutDown();
    // Read after both shutdowns, so exceptions from the last callbacks count too. Those that the
    // test took itself are no longer in the log.
    for (const std::string& exception : TakeLog(LogKind::Exception))
        ADD_FAILURE() << "An exception was logged: " << exception;
    if (HasFailure())
        for (const std::string& error : TakeLog(LogKind::Error))
            std::cerr << "Logged error: " << error << "\n";
    // With an error code the removal does not throw on a file system error; an exception leaving a
    // destructor would end the whole test run.
    std::error_code ignored;
    std::filesystem::remove_all(_folder, ignored);
}

void EngineTest::RunFrames(int count)
{
    for (int frame = 0; frame < count; ++frame)
        Frame::Run();
}

void EngineTest::RunSeconds(float seconds)
{
    // Sums of 1/60 s are inexact, and the margin keeps rounding from adding a frame: 0.5 s ends
    // after 30 frames, not 31.
    for (const float end = Time::Real() + seconds - 1e-4f; Time::Real() < end;)
        Frame::Run();
}

bool EngineTest::RunUntil(const std::function<bool()>& condition, int maxFrames)
{
    // The condition is tested before the first frame and again after the last. With `maxFrames` 2
    // it is asked up to three times, and with 0 just once, without running a frame.
    for (; !condition(); --maxFrames) {
        if (maxFrames == 0)
            return false;
        Frame::Run();
    }
    return true;
}

Ref<SceneObject> EngineTest::Template(std::string_view json)
{
    return Json::LoadTemplate(json, "Object.template.json");
}

Ref<SceneObject> EngineTest::Spawn(std::string_view json, Ref<Transform> parent)
{
    const Ref<SceneObject> original = Template(json);
    Ref<SceneObject> instance = Instantiate(original, std::move(parent));
    instance->name = original->name;
    return instance;
}

Ref<AssetBundle> EngineTest::Bundle(const std::string& name, const Files& files)
{
    std::vector<AssetBundle::File> contents;
    for (const auto& [path, text] : files)
        contents.push_back({path, {text.begin(), text.end()}});
    return AssetBundle::LoadFromMemory(AssetBundle::Build(name, std::move(contents)));
}

LuaState& EngineTest::Lua()
{
    if (_lua.IsNull()) {
        _lua = New<LuaState>();
        _lua->OpenNativeModules();
        // The classes are registered before Start.
        for (const TypeInfo* type : TypeInfo::All())
            _lua->RegisterClass(type->name, *type);
        _lua->Start();
    }
    return *_lua;
}

std::vector<std::string> EngineTest::TakeLog(LogKind kind)
{
    std::vector<std::string> messages;
    for (const LogEntry& entry : log)
        if (entry.kind == kind)
            messages.push_back(entry.message);
    // Other kinds stay in the log in their order.
    std::erase_if(log, [&](const LogEntry& entry) { return entry.kind == kind; });
    return messages;
}

bool EngineTest::Logged(std::string_view part) const
{
    return std::ranges::any_of(log,
                               [&](const LogEntry& entry) { return entry.message.find(part) != std::string::npos; });
}

void EngineTest::WriteFile(const std::string& relative, std::string_view contents) const
{
    Engine::Files::Replace(TempPath(relative), AsBytes(contents));
}

} // namespace Testing

namespace Engine {

// GoogleTest finds PrintTo through the argument's namespace, so failures show coordinates instead
// of raw bytes.
void PrintTo(const Vector2& value, std::ostream* out)
{
    *out << Strings::Format("({0}, {1})", value.x, value.y);
}

void PrintTo(const Vector3& value, std::ostream* out)
{
    *out << Strings::Format("({0}, {1}, {2})", value.x, value.y, value.z);
}

void PrintTo(const Color& value, std::ostream* out)
{
    *out << Strings::Format("({0}, {1}, {2}, {3})", value.r, value.g, value.b, value.a);
}

} // namespace Engine
