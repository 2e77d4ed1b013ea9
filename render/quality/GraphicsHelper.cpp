/*
 * Gives scripts static switches for shadows, textures and resolution, and a few facts about the
 * device. The switches write shared engine settings or FakeShadow's flag, so they act on the whole
 * game rather than on one object. The resolution methods share two sizes: SaveOriginalResolution
 * fills both from the screen, LimitResolution derives the limit from the original, and
 * EnableLimitResolution and RecoverResolution request one or the other. SaveOriginalResolution has
 * to come first, because both sizes start at 0.
 */
#include "render/quality/GraphicsHelper.h"

#include "engine/core/Files.h"
#include "engine/device/Application.h"
#include "engine/device/Screen.h"
#include "engine/graphics/QualitySettings.h"
#include "render/crowd/FakeShadow.h"

#include <stdexcept>

using Engine::QualitySettings;
using Engine::Screen;
namespace Log = Engine::Log;

namespace {

// With originalWidth at 0, no positive width counts as smaller, so LimitResolution leaves the
// limit at 0 by 0 until SaveOriginalResolution has run.
const Engine::ResetHook resetSizes([] {
    GraphicsHelper::originalWidth = GraphicsHelper::originalHeight = 0;
    GraphicsHelper::limitWidth = GraphicsHelper::limitHeight = 0;
});

/// The first line that has "Hardware" in it, or else the last.
std::string HardwareLine(std::string_view text)
{
    // Without this, text that ends in a line break would split into a final empty piece, and the
    // fallback to the last line would return that.
    if (text.ends_with('\n'))
        text.remove_suffix(1);
    const std::vector<std::string> lines = Engine::Strings::Split(text, '\n');
    const auto found = std::ranges::find_if(lines, [](auto& line) { return line.find("Hardware") != line.npos; });
    return found != lines.end() ? *found : lines.back();
}

} // namespace

ENGINE_TYPE(GraphicsHelper, Engine::Component);

void GraphicsHelper::Describe(Engine::Type<GraphicsHelper>& type)
{
    type.StaticField("originalWidth", &originalWidth)
        .StaticField("limitWidth", &limitWidth)
        .StaticField("originalHeight", &originalHeight)
        .StaticField("limitHeight", &limitHeight)
        .StaticMethod("IsRunningInEditorOrStandalone", &IsRunningInEditorOrStandalone)
        .StaticMethod("GetProcessorName", &GetProcessorName)
        .StaticMethod("GetGraphicProcessorName", &GetGraphicProcessorName)
        .StaticMethod("EnableShadow", &EnableShadow)
        .StaticMethod("DisableShadow", &DisableShadow)
        .StaticMethod("EnableFakeShadow", &EnableFakeShadow)
        .StaticMethod("DisableFakeShadow", &DisableFakeShadow)
        .StaticMethod("LowerTexture", &LowerTexture)
        .StaticMethod("FullTexture", &FullTexture)
        .StaticMethod("SaveOriginalResolution", &SaveOriginalResolution)
        .StaticMethod("LimitResolution", &LimitResolution)
        .StaticMethod("EnableLimitResolution", &EnableLimitResolution)
        .StaticMethod("RecoverResolution", &RecoverResolution);
}

bool GraphicsHelper::IsRunningInEditorOrStandalone()
{
    const Engine::Platform platform = Engine::Application::platform;
    return platform == Engine::Platform::Editor || platform == Engine::Platform::Desktop;
}

std::string GraphicsHelper::GetProcessorName()
{
    const std::string& path = Engine::Device::Current().cpuInfoPath;
    const std::optional<std::string> text = Engine::Files::ReadText(path);
    if (!text)
        throw std::runtime_error("Could not read " + path);
    // "Hardware : ABC" gives "ABC". Only the piece between the first and second colon is kept, so
    // "Hardware: A:B" gives "A"; a line without a colon comes back whole and untrimmed.
    const std::vector<std::string> pieces = Engine::Strings::Split(HardwareLine(*text), ':');
    return pieces.size() > 1 ? std::string(Engine::Strings::Trim(pieces[1])) : pieces[0];
}

std::string GraphicsHelper::GetGraphicProcessorName()
{
    return Engine::Device::Current().graphicsName;
}

void GraphicsHelper::EnableShadow()
{
    // Sets hard shadows whatever was in force before; DisableShadow does not remember an earlier
    // setting to return to.
    QualitySettings::Current().shadows = Engine::ShadowQuality::HardOnly;
    Log::Info("GraphicsHelper.EnableShadow");
}

void GraphicsHelper::DisableShadow()
{
    QualitySettings::Current().shadows = Engine::ShadowQuality::None;
    Log::Info("GraphicsHelper.DisableShadow");
}

void GraphicsHelper::EnableFakeShadow()
{
    // Independent of EnableShadow and DisableShadow: neither kind of shadow turns the other off.
    FakeShadow::enable = true;
    Log::Info("GraphicsHelper.EnableFakeShadow");
}

void GraphicsHelper::DisableFakeShadow()
{
    FakeShadow::enable = false;
    Log::Info("GraphicsHelper.DisableFakeShadow");
}

void GraphicsHelper::LowerTexture()
{
    // Assigned rather than added to, so repeated calls do not lower the textures further.
    QualitySettings::Current().textureMipLimit = 1;
    Log::Info("GraphicsHelper.LowerTexture");
}

void GraphicsHelper::FullTexture()
{
    QualitySettings::Current().textureMipLimit = 0;
    Log::Info("GraphicsHelper.FullTexture");
}

void GraphicsHelper::SaveOriginalResolution()
{
    // Takes the size in force now. Called once a limit has taken effect, it would make the limited
    // size the original, and RecoverResolution would no longer lead back to the full one.
    originalWidth = limitWidth = Screen::Width();
    originalHeight = limitHeight = Screen::Height();
}

void GraphicsHelper::LimitResolution(int width, bool force)
{
    if (width < originalWidth) {
        // Keeps the original's proportions: from 1440 by 2560, a width of 1080 gives a share of
        // 0.75 and a height of 1920.
        const float share = static_cast<float>(width) / static_cast<float>(originalWidth);
        limitWidth = width;
        limitHeight = Engine::Math::ToInt(share * static_cast<float>(originalHeight));
        // Replacing the original also lowers the ceiling for later calls: after a forced 1080, a
        // width of 1200 takes the other branch and the limit stays at 1080. Only
        // SaveOriginalResolution can raise it again.
        if (force) {
            EnableLimitResolution();
            originalWidth = limitWidth;
            originalHeight = limitHeight;
        }
    } else {
        // A width at or above the original lifts the limit. Nothing is requested here, even with
        // `force`; the size changes at the next EnableLimitResolution.
        limitWidth = originalWidth;
        limitHeight = originalHeight;
    }
    Log::Info("GraphicsHelper.LimitResolution " + std::to_string(width));
}

void GraphicsHelper::EnableLimitResolution()
{
    Screen::RequestResolution(limitWidth, limitHeight);
}

void GraphicsHelper::RecoverResolution()
{
    Screen::RequestResolution(originalWidth, originalHeight);
}
