#pragma once

#include "engine/core/math/Color.h"
#include "engine/scene/SceneObject.h"

namespace Engine {
class RawImage;
class Texture2D;
class Tween;
} // namespace Engine

/// Shows a picture filled up to a travelling wave, as liquid in a flask.
class UIAmplitude : public Engine::Component {
public:
    static void Describe(Engine::Type<UIAmplitude>& type);

    /// Starts the wave anew on a copy of `ShowTexture`, which takes that field's place.
    void DrawBoDongAnim();

    Ref<Engine::RawImage> CurRawImage;
    float AnimTime = 3; ///< Seconds a loop.
    Ref<Engine::Texture2D> ShowTexture;
    float HPrecent = 0;        ///< The level, as a share of the texture's width (not of its height).
    float CurSwingPrecent = 0; ///< The amplitude, as a share of its height.
    float CurSwingCycle = 0;   ///< Radians a column.
    float CurXiangWei = 0;     ///< Radians a loop, as a share of its width.
    int outlineWidth = 0;      ///< The line is one row thicker than this.
    Engine::Color32 outlineColor;

private:
    void OnCreate() override;
    void CopyTexture();
    void Redraw(float phase);
    void DrawColumn(int x, std::int64_t lineRow);

    int m_CurSwingValue = 0; ///< Rows.
    std::vector<Engine::Color32> m_PixelsBase;
    std::vector<Engine::Color32> m_PixelsDrawLine;
    Ref<Engine::Tween> m_CurTween;
    Ref<Engine::Texture2D> _copy; ///< What is drawn into, whatever a script has put in `ShowTexture` since.
    int _width = 0;
    int _height = 0;
};
