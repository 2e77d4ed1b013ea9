#include "foundation/utilities/Utils.h"

#include "content/sdk/GameSDK.h"
#include "engine/Engine.h"
#include "engine/core/Files.h"
#include "engine/device/Application.h"
#include "engine/device/Input.h"
#include "engine/device/Screen.h"
#include "engine/graphics/Texture2D.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/layout/Layout.h"
#include "engine/ui/text/Text.h"
#include "foundation/utilities/DeviceHelper.h"

#include <filesystem>

using Engine::Application;
using Engine::Device;

namespace {

/// Without its ending. It has no day and no leading zeros, so two screenshots can come to the same name.
std::string ScreenshotStem()
{
    const Engine::Time::Date now = Engine::Time::LocalDate();
    return Application::dataPath + "/ScreenShot/" +
           Engine::Strings::Format("img{0}{1}{2}{3}{4}", now.year, now.month, now.hour, now.minute, now.second);
}

std::string UnusedPngPath(const std::string& stem)
{
    std::error_code ignored;
    std::string path = stem + ".png";
    for (int copy = 1; std::filesystem::exists(path, ignored); ++copy)
        path = stem + "_" + std::to_string(copy) + ".png";
    return path;
}

Engine::Bytes CaptureScreen()
{
    const Vector2 size = Engine::Screen::Size();
    const auto picture =
        New<Engine::Texture2D>(Engine::Screen::Width(), Engine::Screen::Height(), Engine::TextureFormat::RGB24);
    picture->ReadPixels({0, 0, size.x, size.y});
    Engine::Bytes png = picture->EncodePng();
    Engine::DestroyNow(picture);
    return png;
}

} // namespace

void Utils::Vibrate()
{
    Application::Vibrate();
}

int Utils::platform()
{
    return static_cast<int>(Application::platform);
}

bool Utils::isMobilePlatform()
{
    return Application::platform == Engine::Platform::Android || Application::platform == Engine::Platform::IOS;
}

std::string Utils::operatingSystem()
{
    return Device::Current().operatingSystem;
}

std::string Utils::deviceUniqueIdentifier()
{
    return Device::Current().uniqueId;
}

std::string Utils::deviceModel()
{
    return Device::Current().model;
}

int Utils::systemLanguage()
{
    return static_cast<int>(DeviceHelper::GetSystemLanguage());
}

int Utils::MemSize()
{
    return Device::Current().memoryMegabytes;
}

bool Utils::NetAvailable()
{
    return Device::Current().NetworkReachability() != Engine::Reachability::None;
}

bool Utils::IsWifi()
{
    return Device::Current().NetworkReachability() == Engine::Reachability::LocalNetwork;
}

bool Utils::IsPointerOverUIObject(const std::string& objectName)
{
    namespace Input = Engine::Input;
    const Vector2 point =
        isMobilePlatform() && Input::TouchCount() > 0 ? Input::GetTouch(0).position : Input::MousePosition();
    return std::ranges::any_of(Engine::EventSystem::Current().RaycastAll(point),
                               [&](const Engine::RaycastResult& hit) { return hit.sceneObject->name == objectName; });
}

int Utils::GetCharacterWidth(Engine::Text& text, const std::optional<std::string>& str)
{
    const std::u32string characters = Engine::Strings::ToUtf32(str.value_or("."));
    if (characters.empty())
        throw std::invalid_argument("The text has no character to measure");
    return text.GetFont()->Advance(characters.front(), text.FontSize());
}

Vector2 Utils::ScreenPointToLocalPointInRectangle(Engine::RectTransform& rect, Vector2 screenPoint,
                                                  Ref<Engine::Camera> camera)
{
    return Engine::RectTransformUtility::ScreenPointToLocalPoint(rect, screenPoint, camera).value_or(Vector2::Zero);
}

float Utils::GetPreferredSize(Engine::RectTransform& rect, int axis)
{
    return Engine::LayoutRebuilder::PreferredSize(rect, axis == 0 ? Engine::Axis::Horizontal : Engine::Axis::Vertical);
}

Engine::Sequence Utils::SaveScreen2Photo()
{
    constexpr float secondsBefore = 1, secondsAfter = 0.5f;
    const std::string stem = ScreenshotStem();
    co_await Engine::Seconds(secondsBefore);
    co_await Engine::EndOfFrame();
    const std::string path = UnusedPngPath(stem);
    Engine::Guarded([&] { Engine::Files::Replace(path, CaptureScreen()); });
    co_await Engine::Seconds(secondsAfter);

    // Success goes to the error channel too, so that it shows whatever the logging switch says.
    if (std::error_code ignored; std::filesystem::exists(path, ignored)) {
        Engine::Log::Error("截图保存OK！");
        GameSDK::SavePhoto(path);
    } else {
        Engine::Log::Error("截图保存失败！");
    }
}
