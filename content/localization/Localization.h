#pragma once

#include "ui/text/LocalizeParams.h"

namespace Engine {
class Font;
}

/// The scripts' texts and per-language layouts, and the names of language-specific resources.
class Localization {
public:
    static void Describe(Engine::Type<Localization>& type);

    static void Init();
    static void Reload();
    /// Neither a change of language nor a restart does this by itself.
    static void CleartextCache();

    /// Asks the Lua function GetTextData once per id. None when the scripts have no such text.
    static std::optional<std::string> GetText(int id);
    /// The text as a composite format of `args`; empty for an id below 1. A format error is logged and gives the text
    /// as it is.
    static std::optional<std::string> Get(int id, const Engine::Rest<Engine::Any>& args = {});
    static List<Ref<TextParams>> GetTextParamsData(int guid);
    static List<Ref<ImageParams>> GetImageParamsData(int guid);

    /// "icon" gives "icon_en".
    static std::string GetLanguageName(const std::string& originName);
    static std::string GetSpecialFontName();
    /// The content package of the current language.
    static std::string GetLocalizePkgName();

    /// These two have nothing to answer outside an editor.
    static std::string GetTextEditor(int) { return {}; }
    static Ref<Engine::Font> GetFontEditor(const std::string&) { return nullptr; }

    static inline bool isInited = false;
};
