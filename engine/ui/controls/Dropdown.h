#pragma once

#include "engine/ui/controls/Selectable.h"

namespace Engine {

class Button;
class Text;

/// A choice among texts. A click shows `list`, with a copy of `item` beside that for each option.
class Dropdown : public Selectable, public PointerClickHandler {
public:
    static void Describe(Type<Dropdown>& type);

    int Value() const { return _value; }
    /// Clamped to the options.
    void SetValue(int value);
    /// Call it after changing the options.
    void RefreshShownValue();
    void Show();
    void Hide();

    void OnPointerClick(PointerEventData& event) override;
    void OnEnable() override;

    List<std::string> options;
    Ref<Text> captionText;
    Ref<SceneObject> list;
    Ref<Button> item; ///< Inside the list, under a layout group, with a text on or below it.
    Event<int> onValueChanged;

private:
    void AddItem(int index);

    int _value = 0;
    std::vector<Ref<SceneObject>> _items;
};

} // namespace Engine
