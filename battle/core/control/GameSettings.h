#pragma once

#include "battle/core/hub/Kex.h"

namespace Kestrix {

/// The player's settings, which the scripts keep.
class GameSettings {
public:
    static int GetSetting(std::string_view settingName)
    {
        return Kex::CallLuaFunction<int>("GameSettings.GetSettingByName", settingName);
    }
};

} // namespace Kestrix
