#pragma once

#include "content/words/WordsLibrary.h"
#include "engine/core/Dictionary.h"

#include <optional>

namespace SensitiveWord {

/// Finds and masks a library's words. Characters are compared exactly, and a word that begins inside a false start
/// can be missed.
class ContentCheck {
public:
    /// Every position of a matched word, with its character.
    using Matches = Engine::OrderedMap<int, char16_t>;

    /// Throws when the library has no root.
    explicit ContentCheck(const WordsLibrary& library);

    /// Looks at CJK ideographs only, and steps over all else.
    Matches WordsCheck(std::u16string_view text) const { return Scan(text, true); }
    /// Looks at all else; an ideograph breaks a word.
    Matches WordsCheckEnglish(std::u16string_view text) const { return Scan(text, false); }
    static bool IsChinese(char16_t cha) { return cha >= u'\u4E00' && cha <= u'\u9FBB'; }
    std::u16string SensitiveWordsReplace(std::u16string_view text, char16_t newChar) const;
    /// The distinct runs of neighbouring positions that WordsCheck finds; none when it finds nothing.
    std::optional<std::vector<std::u16string>> FindSensitiveWords(std::u16string_view text) const;

    std::shared_ptr<const WordsLibrary::ItemTree> Library;

private:
    Matches Scan(std::u16string_view text, bool ideographs) const;
};

} // namespace SensitiveWord
