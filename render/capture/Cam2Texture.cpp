/*
 * Shows a button each frame and, when it is pressed, renders the camera into a fresh render
 * texture, reads that back and writes it as a PNG under a random name. Save prepares the texture
 * and writes the file; RenderPng does the rendering and needs both the camera and the texture to
 * be set.
 */
#include "render/capture/Cam2Texture.h"

#include "engine/core/Files.h"
#include "engine/device/Application.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/graphics/Texture2D.h"
#include "engine/ui/DevelopmentGui.h"

using Engine::RenderTexture;

namespace {

constexpr Engine::Rect ButtonArea{0, 0, 200, 200};
constexpr int DepthBits = 32;

std::string RandomName()
{
    constexpr std::string_view Characters = "abcdefghijklmnopqrstuvwxyz1234567890";
    constexpr std::size_t Length = 10;
    std::string name;
    // The 36 characters have indices 0 to 35, so Range must leave out its upper bound.
    while (name.size() < Length)
        name += Characters[Engine::Random::Range(0, static_cast<int>(Characters.size()))];
    return name;
}

} // namespace

ENGINE_TYPE(Cam2Texture, Engine::Component);

void Cam2Texture::Describe(Engine::Type<Cam2Texture>& type)
{
    type.Field("Width", &Cam2Texture::Width)
        .Field("Hight", &Cam2Texture::Hight)
        .Holds(&Cam2Texture::aR, &Cam2Texture::m_Cam);
}

void Cam2Texture::OnStart()
{
    m_Cam = GetComponent<Engine::Camera>();
}

void Cam2Texture::OnLateFrame()
{
    if (Engine::DevelopmentGui::Button(ButtonArea, "保存"))
        Save();
}

void Cam2Texture::Save()
{
    // The texture is made anew for each picture, so changed Width and Hight values count from the
    // next save on.
    if (aR)
        aR->Release();
    aR = New<RenderTexture>(Width, Hight, DepthBits);
    if (!m_Cam)
        return;
    const Engine::Bytes png = RenderPng();
    const std::string fileName = "temp_" + RandomName() + ".png";
    Engine::Files::Replace(Engine::Application::dataPath + "/Png/" + fileName, png);
    Engine::Log::Info("Save OK......" + fileName);
}

Engine::Bytes Cam2Texture::RenderPng()
{
    const Ref<Engine::Texture2D> picture = New<Engine::Texture2D>(Width, Hight, Engine::TextureFormat::RGB24);
    // ReadPixels reads from the active render texture, so aR has to stay active until the pixels
    // are copied. Then the earlier one is put back, so that later drawing does not land in aR.
    const Ref<RenderTexture> wasActive = std::exchange(RenderTexture::active, aR);
    m_Cam->targetTexture = aR;
    m_Cam->Render();
    picture->ReadPixels(Engine::Rect::FromMinMax({}, picture->Size()));
    m_Cam->targetTexture = nullptr;
    RenderTexture::active = wasActive;
    return picture->EncodePng();
}
