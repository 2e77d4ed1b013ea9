#pragma once

#include "engine/ui/text/Text.h"

class ResModuleUtility;

/// The text of the screens: literal or localised by id, in the font of the current language.
class UIText : public Engine::Text {
public:
    static void Describe(Engine::Type<UIText>& type);

    /// With one argument these are the control's own setters, which leave `textID` alone.
    using Text::SetFont;
    using Text::SetText;

    /// Clears `textID`. With arguments the text is a composite format, and a bad one throws.
    void SetText(const std::string& text, const Engine::Rest<Engine::Any>& args);
    /// Also applies the language's layout record, if the object has any.
    void SetTextById(int id, const Engine::Rest<Engine::Any>& args = {});
    /// Chooses the font for the current language. A change of language does not do that by itself.
    void SetFont();
    /// Of the last generation that drew something.
    int VisibleLines() const { return _visibleLines; }

    void OnStart() override;

    int textID = -1;             ///< Above 0, it is shown at the start.
    std::string fontIndex = "1"; ///< The font's resource key; when empty the font is never changed.

protected:
    void OnPopulateMesh(Engine::MeshBuilder& mesh) override;

private:
    Ref<Engine::Font> LanguageFont(ResModuleUtility& loader) const;
    void ApplyLanguageLayout();
    void UseFitSettings();

    int _visibleLines = 0;
};
