/*
 * Switches the collected images and texts between gray and normal. Images are handed the flag,
 * while texts are set to a fixed gray and later given the colour that GetComps recorded for them.
 */
#include "render/colors/GroupGrayHelper.h"

#include "ui/controls/UIImage.h"
#include "ui/text/UIText.h"

ENGINE_TYPE(GroupGrayHelper, Engine::Component);

constexpr Color GrayText{0.2075f, 0.2075f, 0.2075f, 1};

void GroupGrayHelper::Describe(Engine::Type<GroupGrayHelper>& type)
{
    using Self = GroupGrayHelper;
    type.Method("SetGray", &Self::SetGray)
        .Method("GetComps", &Self::GetComps)
        .Method("ReGetComp", &Self::ReGetComp)
        .Holds(&Self::_images, &Self::_txts);
}

void GroupGrayHelper::GetComps()
{
    if (std::exchange(_isInit, true))
        return;
    _images = GetComponentsInChildren<UIImage>();
    _txts = GetComponentsInChildren<UIText>();
    _initColors.clear();
    for (const Ref<UIText>& text : _txts)
        _initColors.push_back(text->GetColor());
}

void GroupGrayHelper::SetGray(bool flag)
{
    GetComps();
    for (const Ref<UIImage>& image : _images)
        if (image)
            image->SetIsGray(flag);
    // _initColors runs parallel to _txts, so a destroyed text is skipped but keeps its place;
    // removing it would shift the colours after it.
    for (std::size_t i = 0; i < _txts.size(); ++i)
        if (_txts[i])
            _txts[i]->SetColor(flag ? GrayText : _initColors[i]);
}
