#pragma once

#include "engine/core/types/Any.h"
#include "engine/ui/scrolling/ListView.h"

class UIScrollView;

/// Has the script fill the items of a list view, and tells it when the list's end comes into view or leaves it. It
/// reports in its scroll view's name.
class UILoopListView : public Engine::Component {
public:
    static void Describe(Engine::Type<UILoopListView>& type);

    void InitView(int totalItemCount);
    void SetDataNum(int dataNum, bool resetPos);
    void MoveToIndex(int index, float offset);
    void ResetView(int dataNum);
    void RefreshItemByIndex(int index) { Control().RefreshItem(index); }
    void RefreshAllShownItem() { Control().RefreshAllShownItems(); }
    /// It has an item, and that has not left the view at the top.
    bool IsIndexInView(int index) const;
    /// As last reported.
    bool BottomInView() const { return mBottomInView; }
    void OnScroll(Vector2 position);

    void OnCreate() override;
    void OnDestroy() override;

    Ref<UIScrollView> mScrollRect;
    Ref<Engine::ListView> mLoopListView;
    Ref<Engine::SceneObject> mItemPrefab; ///< Its name picks one of the list view's templates.

private:
    /// Throws when there is none.
    Engine::ListView& Control() const { return *mLoopListView; }
    Ref<Engine::RectTransform> OnGetItemByIndex(Ref<Engine::ListView> control, int index);
    bool IsBottomInView() const;
    float BottomOf(const Engine::RectTransform& item) const;

    bool mBottomInView = false;
    List<Engine::Any> mObjs{nullptr, nullptr}; ///< The value of the bottom event, which says nothing.
};
