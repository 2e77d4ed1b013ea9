#pragma once

#include "engine/ui/controls/Selectable.h"

namespace Engine {

class Text;

/// One line of typed text. A click starts the editing; Return, Escape or a press elsewhere ends it.
class InputField : public Selectable, public PointerClickHandler, public SubmitHandler, public SelectionHandler {
public:
    static void Describe(Type<InputField>& type);

    const std::string& GetText() const { return _text; }
    /// Passes through the validation and the limit, as typing does.
    void SetText(std::string_view text);
    bool IsFocused() const { return _focused; }
    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerClick(PointerEventData& event) override;
    void OnSubmit() override;
    void OnSelectionChanged(bool selected) override;

    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

    Ref<Text> textComponent;
    Ref<Graphic> placeholder; ///< Shown while the text is empty.
    int characterLimit = 0;   ///< In code points; 0 is no limit.
    /// (text so far, position, code point) gives the code point to insert, or 0 to refuse it.
    Callback<int(const std::string&, int, int)> onValidateInput;
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

private:
    void Insert(std::u32string& text, int& caret, std::string_view typed) const;
    void Edit();
    void Store(const std::u32string& text, int caret);
    void ShowText();
    void ShowCaret(Rect place);

    std::string _text;
    int _caret = 0;
    bool _focused = false;
    Ref<Graphic> _caretGraphic;
};

} // namespace Engine
