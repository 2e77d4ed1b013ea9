#pragma once

#include "engine/Engine.h"

namespace Engine {
class RectTransform;
class Text;
} // namespace Engine

namespace Kestrix::Scripts::UI {

/// An arrow at the screen's border, with a distance.
class IndicatorArrow : public Engine::Component {
public:
    static void Describe(Engine::Type<IndicatorArrow>& type);

    /// `angle` is counter-clockwise from screen up.
    void UpdateWidget(Vector2 localPosition, float angle, float dist);

    Ref<Engine::RectTransform> arrow;
    Ref<Engine::Text> distText;
    Ref<Engine::SceneObject> circle;   ///< Not driven.
    Ref<Engine::SceneObject> bossIcon; ///< Not driven.
};

} // namespace Kestrix::Scripts::UI
