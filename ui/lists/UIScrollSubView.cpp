/*
 * Tells whoever listens that a cell's rectangle has changed, but only while the cell is active and
 * marked as dynamic.
 */
#include "ui/lists/UIScrollSubView.h"

#include "engine/Engine.h"

namespace BrelUI {

ENGINE_TYPE(UIScrollSubView, Engine::ScrollerCell);

void UIScrollSubView::Describe(Engine::Type<UIScrollSubView>& type)
{
    type.Field("dynamicSize", &UIScrollSubView::dynamicSize).Holds(&UIScrollSubView::OnSizeChange);
}

void UIScrollSubView::OnRectChanged()
{
    if (dynamicSize && active && OnSizeChange)
        OnSizeChange(this);
}

} // namespace BrelUI
