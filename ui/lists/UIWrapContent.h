#pragma once

#include "ui/lists/RowWindow.h"

class UIScrollView;

/// A recycling list or grid that follows the scroll view above it, and reports in that view's name.
class UIWrapContent : public RowWindow {
public:
    static void Describe(Engine::Type<UIWrapContent>& type);

    /// Moves the rows after the content. `delta` is the view's normalised position, and only tells the direction.
    void OnScroll(Vector2 delta);

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    const char* LogName() const override { return "UIWrapContent"; }
    void Report(int eventID, const Engine::Any& value) override;
    void Refill(bool resetNorPos) override;
    Vector2 ListPosition() const;
    void Follow(float scrolled, bool forward, float startPadding, float backwardPadding);

    Ref<UIScrollView> _scrollRect;
    float _lastDelta = 0; ///< 0 after a fill, so a vertical list takes the next change as one towards its start.
};
