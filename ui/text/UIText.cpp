/*
 * Sets a text's string, font and layout for the current language, and finds the fitting font size
 * when the mesh is built. SetTextById looks up the string and then has the UILocalizeText on the
 * same object apply a record. OnStart does this for a preset textID and then chooses the font,
 * which comes from the ResModuleUtility among the parents.
 */
#include "ui/text/UIText.h"

#include "content/localization/Localization.h"
#include "content/resources/ResModuleUtility.h"
#include "foundation/config/AppConst.h"
#include "ui/text/LanguageLayout.h"
#include "ui/text/UILocalizeText.h"

ENGINE_TYPE(UIText, Engine::Text);

void UIText::Describe(Engine::Type<UIText>& type)
{
    type.Field("textID", &UIText::textID)
        .Field("fontIndex", &UIText::fontIndex)
        .Property("VisibleLines", &UIText::VisibleLines)
        .Method("SetText", Engine::Overload<const std::string&, const Engine::Rest<Engine::Any>&>(&UIText::SetText))
        .Method("SetTextById", &UIText::SetTextById)
        .Method("SetFont", [](UIText& text) { text.SetFont(); });
}

void UIText::SetText(const std::string& text, const Engine::Rest<Engine::Any>& args)
{
    // Keeps OnStart from replacing this text with a localised one.
    textID = 0;
    std::vector<Engine::Strings::Argument> values;
    for (const Engine::Any& value : args)
        values.push_back(value.ToArgument());
    // A single nil counts as no argument, so "{0}" with nil is shown as it stands, braces
    // included. Two nils do go through the formatter.
    const bool hasArguments = args.size() > 1 || (args.size() == 1 && !args.front().IsNil());
    SetText(hasArguments ? Engine::Strings::FormatWith(text, values) : text);
}

void UIText::SetTextById(int id, const Engine::Rest<Engine::Any>& args)
{
    textID = id;
    // An id without a text shows an empty string.
    SetText(Localization::Get(id, args).value_or(""));
    ApplyLanguageLayout();
}

void UIText::SetFont()
{
    if (fontIndex.empty())
        return;
    if (const Ref<ResModuleUtility> loader = GetComponentInParent<ResModuleUtility>(Engine::Search::IncludeInactive))
        SetFont(LanguageFont(*loader));
    else
        Engine::Log::Error("<UIText> 缺少资源管理器ResModuleUtility, 名称：" + Name());
}

void UIText::OnStart()
{
    if (textID > 0)
        SetTextById(textID);
    SetFont();
}

Ref<Engine::Font> UIText::LanguageFont(ResModuleUtility& loader) const
{
    const auto tryLoad = [&](const std::string& key) { return loader.LoadFont(key, true); };
    Ref<Engine::Font> font;
    if (AppConst::lang != LanguageLayout::English) {
        const Ref<UILocalizeText> layouts = GetComponent<UILocalizeText>();
        const Ref<TextParams> record = layouts ? layouts->RecordOf(AppConst::lang) : nullptr;
        // A font named by the record rules out the package's fonts: if it fails to load, fontIndex
        // is next. Otherwise the special font is tried before the language's variant of fontIndex.
        // English goes straight to fontIndex.
        if (record && !record->FontName.empty()) {
            font = tryLoad(record->FontName);
        } else if (LanguageLayout::IsPackageAvailable()) {
            font = tryLoad(Localization::GetSpecialFontName());
            if (!font)
                font = tryLoad(Localization::GetLanguageName(fontIndex));
        }
    }
    return font ? font : loader.LoadFont(fontIndex, false);
}

void UIText::ApplyLanguageLayout()
{
    const Ref<UILocalizeText> layouts = GetComponent<UILocalizeText>();
    if (!layouts || layouts->Params.IsEmpty())
        return;
    // Init puts at least "default" in the map, so an empty one has not been filled yet, and
    // SetTextParam would throw on it.
    if (layouts->paramsDic.IsEmpty())
        layouts->OnCreate();
    // English is the default layout, even where it has a record.
    const bool hasOwn = AppConst::lang != LanguageLayout::English && layouts->RecordOf(AppConst::lang);
    // Falling back to "default" also restores the stored layout after another language's record
    // has changed it.
    layouts->SetTextParam(hasOwn ? AppConst::lang : LanguageLayout::DefaultKey);
}

void UIText::OnPopulateMesh(Engine::MeshBuilder& mesh)
{
    if (!GetFont())
        return;
    // Fills the generator whose lines are counted below, so it must come first. When no vertices
    // result, the earlier line count is kept.
    UseFitSettings();
    CopyGlyphs(mesh);
    if (mesh.VertexCount() > 0)
        _visibleLines = Generator().LineCount();
}

void UIText::UseFitSettings()
{
    Engine::TextSettings settings = GenerationSettings(GetRectTransform().Size());
    // The loop below does the fitting itself, so the generator must use exactly the size it is
    // given.
    settings.bestFit = false;
    if (!BestFit()) {
        Generator().Populate(GetText(), settings);
        return;
    }
    const int length = Engine::TextGenerator::CountCharacters(GetText());
    // Takes the largest size at which all characters are visible. With limits of 40 and 10 and a
    // text that fits at 37, it lays out four times. If none fits, the generator keeps the layout
    // of the smallest size.
    for (settings.fontSize = BestFitMaxSize(); settings.fontSize >= BestFitMinSize(); --settings.fontSize) {
        Generator().Populate(GetText(), settings);
        if (Generator().VisibleCharacterCount() == length)
            return;
    }
}
