#pragma once

#include "engine/ui/graphics/Image.h"

/// Colours the image on its object by that image's fill amount.
class UIImageColorLinker : public Engine::Component {
public:
    struct KeyPoint {
        static void Describe(Engine::Type<KeyPoint>& type);

        float fillAmount = 0;
        Color color;
    };

    static void Describe(Engine::Type<UIImageColorLinker>& type);

    Color zeroColor;
    Color fullColor;
    std::vector<KeyPoint> keyPoints; ///< In any order.

private:
    void OnCreate() override { image = GetComponent<Engine::Image>(); }
    void OnFrame() override;
    Color ColorAt(float fill) const;

    Ref<Engine::Image> image;
};
