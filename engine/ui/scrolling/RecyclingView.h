#pragma once

#include "engine/ui/scrolling/ScrollView.h"

namespace Engine {

/// What the recycling controls share: a scroll view on the same object or above, whose content they own, and a pool
/// of item objects. They run top to bottom, or left to right in a view that scrolls only that way. Offsets are
/// distances from the start of the content.
class RecyclingView : public UIBehaviour {
public:
    static void Describe(Type<RecyclingView>& type);

    /// Null when there is none.
    Ref<ScrollView> GetScrollView() const;
    bool IsVertical() const;

    float spacing = 0;

protected:
    /// False without a scroll view that has a content; what follows needs both.
    bool IsReady() const;
    int MainAxis() const { return IsVertical() ? Axis::Vertical : Axis::Horizontal; }
    float ViewLength() const;
    /// Of the viewport's start.
    float ViewOffset() const;
    void SetViewOffset(float offset);
    /// The anchored movement of the content that adds `distance` to the view's offset.
    Vector2 ContentMove(float distance) const;
    void SetContentLength(float length);
    void PlaceItem(RectTransform& item, float offset, float length) const;

    /// An active item under the content: one given back earlier, or a new copy.
    Ref<RectTransform> TakeFromPool(SceneObject& itemTemplate);
    void ReturnToPool(RectTransform& item);

private:
    struct Pooled {
        Ref<SceneObject> source;
        Ref<RectTransform> item;
        bool inUse;
    };

    mutable Ref<ScrollView> _scrollView;
    std::vector<Pooled> _pool;
};

} // namespace Engine
