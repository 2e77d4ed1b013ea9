#pragma once

#include "engine/ui/graphics/Image.h"

class ResModuleUtility;

/// The framework's image, which can turn gray.
class UIImage : public Engine::Image {
public:
    static void Describe(Engine::Type<UIImage>& type);

    /// 0 simple, 1 sliced, 2 tiled, 3 filled.
    void SetType(int value) { SetImageType(static_cast<Engine::ImageType>(value)); }
    bool IsGray() const;
    /// Gray needs a resource loader on the image or above it.
    void SetIsGray(bool gray);

private:
    Ref<Engine::Material> _defaultMat;
    Ref<ResModuleUtility> _resModuleUtility;
};
