/*
 * Turns a level from 0 to 4 into a row of settings and spreads it over AppConst, the target frame
 * rate, the resolution and the UI camera's HDR. Init opens the config table that SetQuality
 * insists on, picks the saved level or one derived from the device's memory, and passes it to
 * SetQuality as text. SetQuality ends in the same setters that scripts can call singly, so a later
 * call to one of them overrides that part of the row. WriteGraphic stores whatever AppConst holds
 * at that moment.
 */
#include "render/quality/GraphicQuality.h"

#include "engine/device/Application.h"
#include "engine/device/Screen.h"
#include "engine/graphics/Camera.h"
#include "foundation/config/AppConst.h"
#include "foundation/config/ConfigHandler.h"
#include "foundation/logging/Debugger.h"
#include "ui/screens/UIManager.h"

using Engine::Screen;
using Engine::Vector2Int;

namespace {

struct Level {
    int resolution, fraps, scene, fx, shader, hdr;
};

// The index is the level, and ParseLevel takes its upper bound from this array's size; the error
// text in SetQuality spells out "0 to 4" separately. Levels 3 and 4 share the same values, so they
// differ only in the number that is recorded.
constexpr Level QualityList[] = {
    {0, 0, 0, 0, 0, 0}, {1, 0, 1, 0, 1, 1}, {1, 1, 2, 1, 2, 1}, {2, 2, 2, 1, 3, 1}, {2, 2, 2, 1, 3, 1},
};

constexpr const char* FileName = "userGraphic.txt";
constexpr const char* LevelKey = "qualityLevel";
constexpr int DesignWidth = 1080;
constexpr int LowFrameRate = 30;
constexpr int HighFrameRate = 60;
constexpr int MostMegabytesOfLevel1 = 1024;
constexpr int LeastMegabytesOfLevel3 = 3000;

/// Absent until Init.
Ref<ConfigHandler> initTable;

// Dropping the table makes SetQuality demand a new Init, and clearing the flag makes
// GraphicResolution read the screen again.
const Engine::ResetHook resetQuality([] {
    initTable = nullptr;
    GraphicQuality::_isSetResolution = false;
});

std::optional<int> ParseLevel(const std::string& text)
{
    const std::optional<int> level = Engine::Strings::ParseInt(text);
    return level && *level >= 0 && *level < std::ssize(QualityList) ? level : std::nullopt;
}

float ScreenAspect()
{
    return Screen::Size().x / Screen::Size().y;
}

void LogResolution(int width, int height)
{
    Debugger::Log("<GraphicQuality> 当前分辨率：{0}:{1}", width, height);
}

} // namespace

ENGINE_TYPE(GraphicQuality);
ENGINE_ENUM(GraphicQuality::Resolution, High, Normal, Low);

void GraphicQuality::Describe(Engine::Type<GraphicQuality>& type)
{
    // The StaticField entries bind scripts straight to the variables. Setting GraphicFraps
    // therefore changes the frame rate at once but not AppConst::qualityFraps, which is the value
    // WriteGraphic stores.
    type.StaticMethod("Init", &Init)
        .StaticMethod("SetQuality", &SetQuality)
        .StaticMethod("WriteGraphic", &WriteGraphic)
        .StaticMethod("GetPhoneGraphicLevel", &GetPhoneGraphicLevel)
        .StaticMethod("SetDesignContentScale", &SetDesignContentScale)
        .StaticProperty("GraphicResolution", &GraphicResolution, &SetGraphicResolution)
        .StaticProperty("GraphicHDR", &GraphicHDR, &SetGraphicHDR)
        .StaticField("GraphicFraps", &Engine::Application::targetFrameRate)
        .StaticField("GraphicScene", &AppConst::qualityScence)
        .StaticField("GraphicFx", &AppConst::fxQuality)
        .StaticField("GraphicShader", &AppConst::graphicShader)
        .StaticField("_isSetResolution", &_isSetResolution);
}

void GraphicQuality::Init()
{
    initTable = New<ConfigHandler>();
    initTable->Open(AppConst::configPath + FileName);

    // Serves both as the default for a missing entry and as the replacement for a bad one. It lies
    // between 1 and 3, so it passes SetQuality's own check.
    const std::string deviceLevel = std::to_string(GetPhoneGraphicLevel());
    std::string level = initTable->ReadValue(LevelKey, deviceLevel);
    if (!ParseLevel(level)) {
        Debugger::LogError("<GraphicQuality> {0} has the bad {1} \"{2}\"; using {3}", FileName, LevelKey, level,
                           deviceLevel);
        level = deviceLevel;
    }
    SetQuality(level);
}

int GraphicQuality::GetPhoneGraphicLevel()
{
    const int megabytes = Engine::Device::Current().memoryMegabytes;
    // 1024 MB gives 1, 1025 to 2999 give 2, and 3000 gives 3. Levels 0 and 4 are reached only
    // through a saved value or a script.
    return megabytes <= MostMegabytesOfLevel1 ? 1 : megabytes < LeastMegabytesOfLevel3 ? 2 : 3;
}

void GraphicQuality::SetQuality(const std::string& level)
{
    if (!initTable)
        throw std::logic_error("GraphicQuality.Init must come before SetQuality");
    // Both checks have to stay ahead of the assignments, or a rejected level would leave AppConst
    // with a mix of two rows.
    const std::optional<int> number = ParseLevel(level);
    if (!number)
        throw std::invalid_argument("\"" + level + "\" is not a quality level from 0 to 4");

    const Level& row = QualityList[*number];
    AppConst::qualityLevel = *number;
    AppConst::qualityResolution = row.resolution;
    AppConst::qualityFraps = row.fraps;
    AppConst::qualityScence = row.scene;
    AppConst::fxQuality = row.fx;
    AppConst::graphicShader = row.shader;

    // A 1440 by 2560 screen has the aspect 0.5625, so 1080 by 1920 is requested. A screen narrower
    // than 1080 keeps its size, and this call then leaves _isSetResolution as it was.
    if (Screen::Width() >= DesignWidth)
        SetGraphicResolution({DesignWidth, Engine::Math::ToInt(DesignWidth / static_cast<double>(ScreenAspect()))});
    else
        LogResolution(Screen::Width(), Screen::Height());
    Engine::Application::targetFrameRate = row.fraps != 0 ? HighFrameRate : LowFrameRate;
    SetGraphicHDR(row.hdr == 1);
}

void GraphicQuality::WriteGraphic()
{
    if (!initTable)
        return;
    // The first six writes carry this flag and the last does not, so a further value belongs
    // before the last one. Init reads back only the level; the other settings then come from its
    // row.
    constexpr bool OnlyRecord = true;
    initTable->WriteValue(LevelKey, AppConst::qualityLevel, OnlyRecord);
    initTable->WriteValue("qualityResolution", AppConst::qualityResolution, OnlyRecord);
    initTable->WriteValue("qualityFraps", AppConst::qualityFraps, OnlyRecord);
    initTable->WriteValue("qualityScence", AppConst::qualityScence, OnlyRecord);
    initTable->WriteValue("qualityFx", AppConst::fxQuality, OnlyRecord);
    initTable->WriteValue("graphicShader", AppConst::graphicShader, OnlyRecord);
    initTable->WriteValue("graphicHDR", AppConst::graphicHDR ? 1 : 0);
}

Vector2Int GraphicQuality::GraphicResolution()
{
    if (_isSetResolution)
        return {AppConst::screenWidth, AppConst::screenHeight};
    return {Screen::Width(), Screen::Height()};
}

void GraphicQuality::SetGraphicResolution(Vector2Int size)
{
    // Set here and not in SetDesignContentScale, so a script that calls that method directly
    // leaves GraphicResolution reporting the screen's own size until this setter has run.
    _isSetResolution = true;
    SetDesignContentScale(size);
}

void GraphicQuality::SetDesignContentScale(Vector2Int size)
{
    // In single precision on purpose: its rounding gives back the row that SetQuality's truncation can lose.
    const float width = static_cast<float>(size.x);
    const float height = static_cast<float>(size.y);
    // On a screen of aspect 0.75, 1080 by 1920 is too narrow and becomes 1440 by 1920; on one of
    // aspect 0.5 it is too wide and becomes 1080 by 2160.
    if (width / height < ScreenAspect())
        size.x = Engine::Math::FloorToInt(ScreenAspect() * height);
    else if (width / height > ScreenAspect())
        size.y = Engine::Math::FloorToInt(width / ScreenAspect());

    // Compares with the screen as it is before the request below. The cap applies only to the
    // recorded height; the request passes size.y as computed.
    const bool scalesDown = size.x < Screen::Width() && size.x >= 1 && size.y >= 1;
    AppConst::screenWidth = size.x;
    AppConst::screenHeight = scalesDown ? std::min(size.y, Screen::Height()) : size.y;
    LogResolution(AppConst::screenWidth, AppConst::screenHeight);
    Screen::RequestResolution(size.x, size.y);
}

bool GraphicQuality::GraphicHDR()
{
    return AppConst::graphicHDR;
}

void GraphicQuality::SetGraphicHDR(bool hdr)
{
    // Recorded whether or not a camera is found, so GraphicHDR and WriteGraphic see the choice
    // even while there is no UI camera.
    AppConst::graphicHDR = hdr;
    if (const Ref<Engine::Camera> camera = UIManager::instance ? UIManager::instance->GetUICamera() : nullptr)
        camera->allowHDR = hdr;
}
