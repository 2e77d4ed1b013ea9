#pragma once

#include "engine/ui/RectTransform.h"
#include "engine/ui/events/EventHandlers.h"

class UIScrollView;

/// Pages side by side in a scroll view on the same object, with a toggle for each. After a drag it glides to the
/// nearest page.
class UIPageView : public Engine::Component, public Engine::BeginDragHandler, public Engine::EndDragHandler {
public:
    static void Describe(Engine::Type<UIPageView>& type);

    /// Copies the first page and the first toggle as often as needed, has the script fill the pages, and jumps to the
    /// first. A page that a lower count has hidden is the script's to show again.
    void SetPageCount(int count);
    /// Jumps. Nothing when there is no such page.
    void PageTo(int index);
    void ToggleOn(int index);
    /// Moves nothing.
    void SetPageIndex(int index) { mCurrIndex = index; }
    int PageIndex() const { return mCurrIndex; }

    void OnBeginDrag(Engine::PointerEventData& event) override;
    void OnEndDrag(Engine::PointerEventData& event) override;

    float smoothing = 4;                 ///< A glide takes 1 / smoothing game seconds.
    float sensitivity = 0;               ///< How many times its own length a drag is taken to go on.
    Ref<Engine::Transform> toggleParent; ///< Has the toggle group.
    Ref<UIScrollView> mScrollRect;
    Ref<Engine::RectTransform> mContent;

private:
    void OnFrame() override;
    void AddToggles(int count);
    void FillPages(int count);
    void ShowToggle(int index, bool shown) const;
    Ref<Engine::Transform> ToggleAt(int index) const;
    float Position() const;

    int mCurrIndex = 0;
    std::vector<float> mPagePos; ///< Normalised, as are the other positions.
    float mTargetPos = 0;
    float mStartDragPos = 0;
    float mMoveTime = 0;
    bool mIsDraging = false;
    bool mStopMoving = true;
};
