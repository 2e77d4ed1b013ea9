/*
 * Pads the top of a scroller or a layout group by the part of the canvas that lies above the safe
 * area. The base class keeps the padding found at the start and works out the new top, while its
 * two subclasses know how to read and set it on their component.
 */
#include "ui/lists/NotchPadding.h"

#include "engine/Engine.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "engine/ui/scrolling/Scroller.h"

namespace BrelUI {

ENGINE_TYPE(NotchPadding, Engine::SafeAreaBehaviour);
ENGINE_TYPE(UIScrollerNotchPadding, NotchPadding);
ENGINE_TYPE(LayoutGroupNotchPadding, NotchPadding);

void NotchPadding::Describe(Engine::Type<NotchPadding>& type)
{
    type.Field("influence", &NotchPadding::influence);
}

void NotchPadding::OnStart()
{
    // The original top has to be kept before anything is added to it. Until it is known,
    // UpdateSafeArea does nothing.
    if (const Ref<Engine::RectOffset> padding = Padding()) {
        _paddingTop = padding->top;
        Engine::Log::Info(Engine::Strings::Format("Start Top {0}", padding->top));
    }
    SafeAreaBehaviour::OnStart();
}

void NotchPadding::UpdateSafeArea(Engine::Rect canvasRect, Engine::Rect relativeSafeArea)
{
    const Ref<Engine::RectOffset> padding = Padding();
    if (!padding || !_paddingTop)
        return;
    // The safe area is in shares of the canvas: with a height of 1600 and an upper edge at 0.9375,
    // the inset is 100.
    const float inset = canvasRect.height * (1 - relativeSafeArea.Max().y) * influence;
    // Adds to the original top, not to the current one, so that repeated updates do not pile up.
    if (const int top = Engine::Math::WrappingAdd(*_paddingTop, Engine::Math::CeilToInt(inset)); top != padding->top)
        SetTop(top);
}

Ref<Engine::RectOffset> UIScrollerNotchPadding::Padding() const
{
    const Ref<Engine::Scroller> scroller = GetComponent<Engine::Scroller>();
    return scroller ? scroller->padding : nullptr;
}

void UIScrollerNotchPadding::SetTop(int top)
{
    // Not checked for null, as UpdateSafeArea calls this only after Padding has found the
    // component.
    Engine::Scroller& scroller = *GetComponent<Engine::Scroller>();
    scroller.padding->top = top;
    scroller.MarkForRebuild();
}

Ref<Engine::RectOffset> LayoutGroupNotchPadding::Padding() const
{
    const Ref<Engine::LayoutGroup> group = GetComponent<Engine::LayoutGroup>();
    return group ? group->Padding() : nullptr;
}

void LayoutGroupNotchPadding::SetTop(int top)
{
    const Ref<Engine::RectOffset> old = Padding();
    // Puts a new object in place of the old one, which stays unchanged for whoever else holds it.
    GetComponent<Engine::LayoutGroup>()->SetPadding(New<Engine::RectOffset>(old->left, old->right, top, old->bottom));
}

} // namespace BrelUI
