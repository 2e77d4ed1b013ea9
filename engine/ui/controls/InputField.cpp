/*
 * Edits one line of text while focused. Typed and assigned text both pass through Insert, which
 * applies the limit and the validator, and end in Store, which refreshes the display and raises
 * onValueChanged. Text is held as UTF-8 but edited as UTF-32, so the caret and the limit count
 * code points. ShowText picks the part that fits the field and places the caret in it.
 */
#include "engine/ui/controls/InputField.h"

#include "engine/Engine.h"
#include "engine/device/Input.h"
#include "engine/ui/text/Text.h"

namespace Engine {

ENGINE_TYPE(InputField, Selectable);

namespace {

constexpr float CaretWidth = 2;
constexpr float BlinkPeriod = 1;
constexpr int LastCodePoint = 0x10FFFF;

} // namespace

void InputField::Describe(Type<InputField>& type)
{
    type.Field("textComponent", &InputField::textComponent)
        .Field("placeholder", &InputField::placeholder)
        .Field("characterLimit", &InputField::characterLimit)
        .Property("text", &InputField::GetText, &InputField::SetText, ScriptAndTemplate)
        .Field("onValidateInput", &InputField::onValidateInput)
        .Field("onValueChanged", &InputField::onValueChanged)
        .Field("onEndEdit", &InputField::onEndEdit)
        .Field("caretGraphic", &InputField::_caretGraphic, TemplateOnly)
        .Property("isFocused", &InputField::IsFocused)
        .Method("ActivateInputField", &InputField::ActivateInputField)
        .Method("DeactivateInputField", &InputField::DeactivateInputField)
        .Method("OnPointerClick", &InputField::OnPointerClick)
        .Method("OnSubmit", &InputField::OnSubmit);
}

void InputField::SetText(std::string_view text)
{
    std::u32string accepted;
    int caret = 0;
    Insert(accepted, caret, text);
    Store(accepted, caret);
}

void InputField::ActivateInputField()
{
    if (!IsUsable() || !Change(_focused, true))
        return;
    _caret = TextGenerator::CountCharacters(_text);
    Select();
    ShowText();
}

void InputField::DeactivateInputField()
{
    // Submit, Escape, loss of selection and disabling can each end an edit; only the first gets
    // past here, so onEndEdit is raised once.
    if (!Change(_focused, false))
        return;
    ShowText();
    onEndEdit(std::string(_text));
}

void InputField::OnPointerClick(PointerEventData& event)
{
    if (Accepts(event))
        ActivateInputField();
}

void InputField::OnSubmit()
{
    // What was typed in the same frame as Return still counts.
    if (_focused)
        Edit();
    DeactivateInputField();
}

void InputField::OnSelectionChanged(bool selected)
{
    if (!selected)
        DeactivateInputField();
}

void InputField::OnEnable()
{
    Selectable::OnEnable();
    ShowText();
}

void InputField::OnDisable()
{
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::OnFrame()
{
    if (!_focused)
        return;
    Edit();
    // Escape comes after Edit and does not restore the old text, so what was typed is kept.
    if (Input::KeyPressed(Key::Escape))
        DeactivateInputField();
    if (_caretGraphic) {
        // Focus is checked again because Escape or a handler may just have ended it. The caret is
        // lit for the first half of each period.
        const bool lit = _focused && Math::Repeat(Time::UnscaledNow(), BlinkPeriod) < BlinkPeriod / 2;
        _caretGraphic->SetTint(lit ? Color::White : Color::Clear);
    }
}

void InputField::Insert(std::u32string& text, int& caret, std::string_view typed) const
{
    for (const char32_t character : Strings::ToUtf32(typed)) {
        // A limit of 0 or less means none. With a limit of 5 and four characters present, typing
        // two adds only the first.
        if (characterLimit > 0 && std::ssize(text) >= characterLimit)
            return;
        if (Strings::IsControl(character))
            continue;
        const int code = static_cast<int>(character);
        // The validator may replace a character, for example 97 by 65 to turn "a" into "A". A
        // result of 0, a negative one or one beyond Unicode's range drops it.
        const int accepted = onValidateInput ? onValidateInput(Strings::FromUtf32(text), caret, code) : code;
        if (accepted > 0 && accepted <= LastCodePoint)
            text.insert(caret++, 1, static_cast<char32_t>(accepted));
    }
}

void InputField::Edit()
{
    std::u32string text = Strings::ToUtf32(_text);
    int caret = _caret;
    Insert(text, caret, Input::TypedText());
    if (Input::KeyPressed(Key::Backspace) && caret > 0)
        text.erase(--caret, 1);
    // At the end of the text this removes nothing, since erasing at a position equal to the size
    // is valid.
    if (Input::KeyPressed(Key::Delete))
        text.erase(caret, 1);
    const int length = static_cast<int>(text.size());
    // Left and Right pressed together cancel out. Steps beyond either end are clamped below.
    caret += Input::KeyPressed(Key::Right) - Input::KeyPressed(Key::Left);
    caret = Input::KeyPressed(Key::Home) ? 0 : Input::KeyPressed(Key::End) ? length : caret;
    Store(text, Math::Clamp(caret, 0, length));
}

void InputField::Store(const std::u32string& text, int caret)
{
    // Both changes are made before the test, as a short-circuit would skip the caret whenever the
    // text changed. A moved caret redraws but raises no event.
    const bool changed = Change(_text, Strings::FromUtf32(text));
    const bool moved = Change(_caret, caret);
    if ((changed || moved) && IsCreated())
        ShowText();
    if (changed && IsCreated())
        onValueChanged(std::string(_text));
}

void InputField::ShowText()
{
    if (placeholder)
        placeholder->SetEnabled(_text.empty());
    if (!textComponent)
        return;
    // Typed tags have to appear as plain characters, or the caret positions would not match the
    // text.
    textComponent->SetRichText(false);
    textComponent->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    textComponent->SetText(_text);

    // A text too long for the field shows the part around the caret.
    const float room = textComponent->GetRectTransform().Size().x;
    TextSettings settings = textComponent->GenerationSettings(textComponent->GetRectTransform().Size());
    settings.bestFit = false;
    TextGenerator generator;
    generator.Populate(_text, settings);
    const std::u32string text = Strings::ToUtf32(_text);
    const auto fits = [&](int from, int to) { return generator.CaretAt(to).x - generator.CaretAt(from).x <= room; };
    // The window grows from the caret to the left first, then to the right. With characters 10
    // wide, room for 50, eight characters and the caret at 6, it covers 1 to 6. Without focus it
    // starts at the beginning.
    int first = _focused ? _caret : 0;
    int last = first;
    while (first > 0 && fits(first - 1, last))
        --first;
    while (last < std::ssize(text) && (room <= 0 || fits(first, last + 1)))
        ++last;
    textComponent->SetText(Strings::FromUtf32(text.substr(first, last - first)));
    // The visible part is laid out anew, as its characters sit elsewhere than in the whole text.
    // In the example above the caret is then at 6 - 1 = 5.
    generator.Populate(textComponent->GetText(), settings);
    ShowCaret(generator.CaretAt(_caret - first));
}

void InputField::ShowCaret(Rect place)
{
    // Created on first focus, as a child of the text, so the caret's place can be used as its
    // local position.
    if (_focused && !_caretGraphic) {
        _caretGraphic =
            RectTransform::Create("Caret", textComponent->GetTransform())->Owner().AddComponent<MaskableGraphic>();
        _caretGraphic->SetRaycastTarget(false);
    }
    if (!_caretGraphic)
        return;
    _caretGraphic->SetEnabled(_focused);
    _caretGraphic->SetColor(textComponent->GetColor());
    RectTransform& caret = _caretGraphic->GetRectTransform();
    caret.SetSizeDelta({CaretWidth, place.height});
    caret.SetLocalPosition(Vector3::From(place.Center()));
}

} // namespace Engine
