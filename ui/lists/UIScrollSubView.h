#pragma once

#include "engine/ui/scrolling/Scroller.h"

namespace BrelUI {

/// A cell of a UIScroller.
class UIScrollSubView : public Engine::ScrollerCell {
public:
    static void Describe(Engine::Type<UIScrollSubView>& type);

    void OnRectChanged() override;
    void OnDestroy() override { OnSizeChange = nullptr; }

    bool dynamicSize = false; ///< The list makes room for whatever size the cell takes while it is shown.
    Engine::Callback<void(Ref<UIScrollSubView>)> OnSizeChange;
};

} // namespace BrelUI
