#pragma once

#include "engine/scene/SceneObject.h"

class UIScrollView;

/// Bends the items of a horizontal scroll view into an arc, by moving and scaling each item's first child.
class ArcContent : public Engine::Component {
public:
    static void Describe(Engine::Type<ArcContent>& type);

    /// Takes the content's present children as the items. Nothing is bent before the first call.
    void ResetItems();

    Ref<UIScrollView> scrollView;
    float arc = -400;       ///< The height of an item that is a whole view away from the centre.
    float spaceFactor = 55; ///< How far the items near the centre are pushed aside.
    float scaleFactor = 1;  ///< The scale lost over the width of the view.
    float yFactor = 20;     ///< The lift at the centre.

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnValueChanged(Vector2) { Adjust(); }
    void Adjust();
    void Bend(Engine::Transform& face, float offset) const;

    float _scrollViewWidth = 0;
    List<Ref<Engine::Transform>> _itemList;
};
