#pragma once

#include <string>

/// The languages that the app tells apart. Scripts see the numbers.
enum class SystemLanguage {
    Unknown,
    English,
    French,
    German,
    Japanese,
    Korean,
    Portuguese,
    Russian,
    Thai,
    Turkish,
    Chinese,
    ChineseSimplified,
    ChineseTraditional,
};

namespace DeviceHelper {

/// The two parts of the device's locale, in lower case; empty when it does not say.
std::string getCountry();
std::string getLanguage();
SystemLanguage GetSystemLanguage();
/// Eight fields joined by "|": a number, hardware address, device number, width*height, model, operating system,
/// network type and carrier.
std::string GetDeviceDesc();

} // namespace DeviceHelper
