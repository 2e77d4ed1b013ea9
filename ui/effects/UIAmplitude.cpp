/*
 * Draws a moving sine wave over a copy of a picture and clears all that lies above it.
 * DrawBoDongAnim makes the copy, shows it in the raw image and starts an endless tween of the
 * phase. Each step of the tween calls Redraw, which rebuilds the pixels from m_PixelsBase column
 * by column and uploads them to the copy.
 */
#include "ui/effects/UIAmplitude.h"

#include "engine/Engine.h"
#include "engine/graphics/Texture2D.h"
#include "engine/tween/Tween.h"
#include "engine/ui/graphics/RawImage.h"

using Engine::Color32;
namespace Math = Engine::Math;

ENGINE_TYPE(UIAmplitude, Engine::Component);

void UIAmplitude::Describe(Engine::Type<UIAmplitude>& type)
{
    type.Field("CurRawImage", &UIAmplitude::CurRawImage)
        .Field("AnimTime", &UIAmplitude::AnimTime)
        .Field("ShowTexture", &UIAmplitude::ShowTexture)
        .Field("HPrecent", &UIAmplitude::HPrecent)
        .Field("CurSwingPrecent", &UIAmplitude::CurSwingPrecent)
        .Field("CurSwingCycle", &UIAmplitude::CurSwingCycle)
        .Field("CurXiangWei", &UIAmplitude::CurXiangWei)
        .Field("outlineWidth", &UIAmplitude::outlineWidth)
        .Field("outlineColor", &UIAmplitude::outlineColor)
        .Method("DrawBoDongAnim", &UIAmplitude::DrawBoDongAnim)
        .Holds(&UIAmplitude::m_CurTween, &UIAmplitude::_copy);
}

void UIAmplitude::OnCreate()
{
    for (float* share : {&HPrecent, &CurSwingPrecent, &CurXiangWei})
        *share = Math::Clamp01(*share);
}

void UIAmplitude::DrawBoDongAnim()
{
    // The old tween loops without end and would go on drawing beside the new one. It is stopped
    // even if there is no texture to start anew with.
    if (m_CurTween)
        m_CurTween->Kill();
    if (!ShowTexture)
        return;
    CopyTexture();
    // Needs the copy's height, so CopyTexture has to come first.
    m_CurSwingValue = Math::RoundToInt(CurSwingPrecent * _copy->Size().y);
    if (CurRawImage) {
        CurRawImage->SetTexture(_copy);
        CurRawImage->SetNativeSize();
    }
    // Each loop carries on where the last one ended, so the wave does not jump. A share of 0.5 on
    // a width of 200 runs from 0 to 100 radians, then from 100 to 200.
    m_CurTween = Engine::Tween::Number(*this, 0, CurXiangWei * _copy->Size().x, AnimTime,
                                       [this](float phase) { Redraw(phase); });
    m_CurTween->SetEase(Engine::Ease::Linear).SetLoops(-1, Engine::LoopType::Incremental);
}

/// The copy has an alpha channel, also where the picture has none.
void UIAmplitude::CopyTexture()
{
    const std::vector<Color> pixels = ShowTexture->GetPixels();
    _width = ShowTexture->Width();
    _height = ShowTexture->Height();
    m_PixelsBase.resize(pixels.size());
    std::ranges::transform(pixels, m_PixelsBase.begin(), &Color32::From);

    _copy = New<Engine::Texture2D>(_width, _height);
    _copy->filterMode = ShowTexture->filterMode;
    _copy->wrapMode = ShowTexture->wrapMode;
    _copy->SetPixels(pixels);
    ShowTexture = _copy;
}

void UIAmplitude::Redraw(float phase)
{
    if (!_copy)
        return;
    // Starts from the full picture each time, since DrawColumn erases pixels that a later, higher
    // wave must show again.
    m_PixelsDrawLine = m_PixelsBase;
    const std::int64_t level = Math::FloorToInt(HPrecent * static_cast<float>(_width));
    for (int x = 0; x < _width; ++x) {
        const float wave = std::sin(CurSwingCycle * static_cast<float>(x) - phase);
        const int swing = Math::RoundToInt(wave * static_cast<float>(m_CurSwingValue));
        // The clamp keeps the row inside the texture, and with it every index in DrawColumn. A
        // level of 60, a swing of -5 and an outline of 2 give row 53.
        DrawColumn(x, Math::Clamp(level + swing - outlineWidth, 0, _height - 1));
    }
    _copy->LoadRawData(
        {reinterpret_cast<const std::uint8_t*>(m_PixelsDrawLine.data()), m_PixelsDrawLine.size() * sizeof(Color32)});
    _copy->Apply();
}

void UIAmplitude::DrawColumn(int x, std::int64_t lineRow)
{
    for (std::int64_t y = lineRow; y < _height; ++y) {
        Color32& pixel = m_PixelsDrawLine[y * _width + x];
        // From row 53 with an outline of 2, rows 53 to 55 take the line's color. They keep the
        // picture's alpha, so the line does not show where the picture is transparent.
        if (y <= lineRow + outlineWidth)
            pixel = {outlineColor.r, outlineColor.g, outlineColor.b, pixel.a};
        else
            pixel = {0, 0, 0, 0};
    }
}
