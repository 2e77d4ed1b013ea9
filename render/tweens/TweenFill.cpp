/*
 * Supplies the image's fill amount as the value that the Tween base moves between `from` and `to`.
 */
#include "render/tweens/TweenFill.h"

#include "engine/ui/graphics/Image.h"

using Engine::Image;

ENGINE_TYPE(TweenFill, Tween);

void TweenFill::Describe(Engine::Type<TweenFill>& type)
{
    type.Field("from", &TweenFill::from).Field("to", &TweenFill::to).Holds(&TweenFill::_Graphic);
}

void TweenFill::OnCreate()
{
    _Graphic = GetComponent<Image>();
}

void TweenFill::ToInit()
{
    // Killed first, so that no current tween overwrites the start value set below.
    Tween::ToInit();
    if (_Graphic)
        _Graphic->SetFillAmount(from);
}

void TweenFill::Play(bool forward)
{
    PlayBetween(_Graphic, &Image::FillAmount, &Image::SetFillAmount, from, to, forward, duration);
}
