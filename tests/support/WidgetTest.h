#pragma once

#include "tests/support/Finger.h"
#include "tests/support/Resources.h"
#include "tests/support/ScriptedTest.h"
#include "ui/modules/UIMod.h"

namespace Testing {

/// A canvas with a module on it, whose Lua table notes each event as "<event id> <control id> <value>" and then calls
/// the global `onEvent`, if there is one. Scripts add notes of their own with `note(...)`.
class WidgetTest : public ScriptedTest {
public:
    WidgetTest();

    /// Makes a new `module`, with a resource loader, in the middle of the canvas.
    void OpenModule();
    /// Spawns under the module, runs a frame and answers the first T.
    template <class T>
    Ref<T> Add(std::string_view json)
    {
        const Ref<Engine::SceneObject> object = Spawn(json, module->GetTransform());
        RunFrames();
        return object->GetComponentInChildren<T>();
    }
    /// The notes since the last call, with ", " between them.
    std::string Notes();

    Ref<Engine::RectTransform> canvas = MakeCanvas();
    Ref<UIMod> module;
    Finger finger;
};

} // namespace Testing
