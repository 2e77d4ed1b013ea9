/*
 * Turns an image gray by swapping its material, and keeps the earlier one in _defaultMat to
 * restore it.
 */
#include "ui/controls/UIImage.h"

#include "content/resources/ResModuleUtility.h"
#include "engine/graphics/Material.h"

ENGINE_TYPE(UIImage, Engine::Image);

void UIImage::Describe(Engine::Type<UIImage>& type)
{
    type.Method("SetType", &UIImage::SetType)
        .Property("isGray", &UIImage::IsGray, &UIImage::SetIsGray)
        .Holds(&UIImage::_defaultMat, &UIImage::_resModuleUtility);
}

bool UIImage::IsGray() const
{
    // False until gray is first asked for; from then on any material other than the kept one
    // counts as gray.
    return _defaultMat && GetMaterial() != _defaultMat;
}

void UIImage::SetIsGray(bool gray)
{
    if (!gray) {
        if (_defaultMat)
            SetMaterial(_defaultMat);
        return;
    }
    // Stored once only. A second call while gray would otherwise keep the gray material as the
    // default.
    if (!_defaultMat)
        _defaultMat = GetMaterial();
    if (!_resModuleUtility)
        _resModuleUtility = GetComponentInParent<ResModuleUtility>(Engine::Search::IncludeInactive);
    if (_resModuleUtility)
        SetMaterial(_resModuleUtility->LoadMaterial("UI_Mat_SpriteGray", false));
    else
        Engine::Log::Error("<UIImage> 缺少资源管理器ResModuleUtility, 名称：" + Name());
}
