#pragma once

#include "tests/support/ScriptedTest.h"
#include "ui/screens/UIManager.h"

namespace Testing {

/// A UI root, a screen manager (`ui` in Lua), and a table for every module that notes each call to it. After the note,
/// a call runs the script's `on["Name.OnOpen"]`, if it has set one.
class ScreenTest : public ScriptedTest {
public:
    /// A template's name and the JSON fields of its UISystem.
    using Screens = std::vector<std::pair<std::string, std::string>>;

    ScreenTest();

    static void ProvideScreens(const Screens& screens);
    /// The calls since the last time, such as "Shop.OnOpen +Shop": "+" and "-" are the two broadcasts.
    std::string TakeCalls();
    /// The screen's parent and its canvas's order, such as "L1 1000".
    std::string PlaceOf(const std::string& name) const;

    Ref<UIManager> ui;
};

} // namespace Testing
