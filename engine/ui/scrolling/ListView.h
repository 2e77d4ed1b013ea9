#pragma once

#include "engine/ui/scrolling/RecyclingView.h"

#include <deque>

namespace Engine {

/// A list of any length that holds only the items in view and nothing for the others. An item is measured after it
/// has been filled; those out of view are taken to be as long as the first template.
class ListView : public RecyclingView {
public:
    /// Answers an item from TakeItem, filled for that index; none ends the list there for now.
    using Provider = Callback<Ref<RectTransform>(Ref<ListView>, int)>;
    enum class Corner { BottomLeft, TopLeft, TopRight, BottomRight };

    static void Describe(Type<ListView>& type);

    // These act at once. Called from inside the provider, they act when the list next updates.
    void Init(int count, Provider provider);
    /// Refills the items in view.
    void SetItemCount(int count, bool resetPosition);
    /// Brings the item's start to `offset` after the viewport's start, as far as the list's ends allow.
    void MoveToIndex(int index, float offset);
    void RefreshItem(int index);
    void RefreshAllShownItems();
    void Reset(int count) { SetItemCount(count, true); }
    /// Follows the scroll view now, as it does in every late frame.
    void Update();

    /// Null, with an error in the log, when no template has that name.
    Ref<RectTransform> TakeItem(const std::string& templateName);

    int ItemCount() const { return _count; }
    int ShownCount() const { return static_cast<int>(_shown.size()); }
    /// Both are null when there is none.
    Ref<RectTransform> ShownItemOfIndex(int index) const;
    Ref<RectTransform> ShownItemAt(int position) const;
    /// Both in the viewport's local space.
    Vector3 ItemCorner(const RectTransform& item, Corner corner) const;
    Vector3 ViewportCorner(Corner corner) const;

    void OnCreate() override;
    void OnLateFrame() override { Update(); }

    std::vector<Ref<SceneObject>> itemTemplates;

private:
    struct Shown {
        Ref<RectTransform> item;
        float length;
    };
    /// An item to start afresh from, and its distance from the viewport's start.
    struct Start {
        int index;
        float distance;
    };

    Start PresentStart() const;
    void Restart(Start start);
    void BeginAt(Start start);
    void DropHiddenItems();
    void FillView();
    void Arrange();
    bool PullIntoBounds();
    std::optional<Shown> Fill(int index);
    void Recycle(const Shown& shown);
    void RecycleAll();
    float StrideOf(const Shown& shown) const;
    float LengthOf(const RectTransform& item) const;
    float EstimatedStride() const;
    float ShownEnd() const;

    Provider _provider;
    int _count = 0;
    std::deque<Shown> _shown;
    int _firstIndex = 0;
    float _firstOffset = 0;
    std::optional<Start> _restart;
    bool _updating = false;
};

} // namespace Engine
