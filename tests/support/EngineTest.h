#pragma once

#include "engine/Engine.h"
#include "engine/assets/AssetBundle.h"
#include "engine/script/LuaState.h"
#include "tests/support/AllocationCounter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Testing {

/// A fresh headless engine: 1/60 s frames, a fixed seed, empty package and data folders. The test fails if an exception
/// is logged that it did not take with TakeLog.
class EngineTest : public ::testing::Test {
public:
    struct LogEntry {
        Engine::LogKind kind;
        std::string message;
    };
    /// Paths with their contents.
    using Files = std::vector<std::pair<std::string, std::string>>;

    EngineTest();
    ~EngineTest() override;

    static void RunFrames(int count = 1);
    /// By the real clock, so also at time scale 0.
    static void RunSeconds(float seconds);
    /// False when the condition did not come to hold.
    static bool RunUntil(const std::function<bool()>& condition, int maxFrames = 600);

    /// A new scene object with a T on it.
    template <class T>
    static Ref<T> Make(std::string name = "Object")
    {
        return Engine::SceneObject::Create(std::move(name))->AddComponent<T>();
    }
    static Ref<Engine::SceneObject> Template(std::string_view json);
    /// An instance of that template, under the template's own name.
    static Ref<Engine::SceneObject> Spawn(std::string_view json, Ref<Engine::Transform> parent = nullptr);
    /// A loaded bundle, whose assets any JSON can then name as "@asset".
    static Ref<Engine::AssetBundle> Bundle(const std::string& name, const Files& files);
    /// A started state with the native modules, in which every described type is registered under its dotted name.
    /// It is made on first use and closed with the test.
    Engine::LuaState& Lua();

    /// Removes and answers the messages of that kind.
    std::vector<std::string> TakeLog(Engine::LogKind kind);
    bool Logged(std::string_view part) const;

    /// Under a folder that is removed with the test. It holds "package" and "data".
    std::string TempPath(const std::string& relative) const { return _folder + "/" + relative; }
    void WriteFile(const std::string& relative, std::string_view contents) const;

    std::vector<LogEntry> log;

private:
    std::string _folder;
    Ref<Engine::LuaState> _lua;
};

inline ::testing::Matcher<Vector3> IsNear(Vector3 expected, float tolerance = 1e-3f)
{
    return ::testing::AllOf(::testing::Field("x", &Vector3::x, ::testing::FloatNear(expected.x, tolerance)),
                            ::testing::Field("y", &Vector3::y, ::testing::FloatNear(expected.y, tolerance)),
                            ::testing::Field("z", &Vector3::z, ::testing::FloatNear(expected.z, tolerance)));
}

} // namespace Testing

namespace Engine {
void PrintTo(const Vector2& value, std::ostream* out);
void PrintTo(const Vector3& value, std::ostream* out);
void PrintTo(const Color& value, std::ostream* out);
} // namespace Engine
