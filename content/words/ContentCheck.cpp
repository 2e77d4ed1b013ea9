/*
 * Finds listed words by walking the library's tree over a text. Scan does the work for one class
 * of characters at a time, ideographs or all else; the masking joins both passes, while the list
 * of found words rests on the ideograph pass alone.
 */
#include "content/words/ContentCheck.h"

#include <stdexcept>

namespace SensitiveWord {
namespace {

using ItemTree = WordsLibrary::ItemTree;

/// A word that is the start of a longer one yields to it only if the very next character continues that one.
bool GoesOn(const ItemTree& node, std::u16string_view rest)
{
    // With "ab" and "abc" listed, "abx" matches at b, while "abc" goes on to c.
    return !node.Child.empty() && (!node.IsEnd || (!rest.empty() && node.Find(rest.front())));
}

} // namespace

// Shares the root, so a later Init of the library, which makes a new one, leaves this checker on
// the old tree.
ContentCheck::ContentCheck(const WordsLibrary& library) : Library(library.Libray)
{
    if (!Library)
        throw std::invalid_argument("敏感词库为初始化");
}

ContentCheck::Matches ContentCheck::Scan(std::u16string_view text, bool ideographs) const
{
    if (!Library)
        throw std::logic_error("未设置敏感词库 词树");
    Matches matches;
    std::vector<int> pending;
    const ItemTree* const root = Library.get();
    const ItemTree* cursor = root;
    int mark = 0;
    for (int i = 0; i < std::ssize(text); ++i) {
        const bool counts = IsChinese(text[i]) == ideographs;
        if (ideographs && !counts)
            continue;
        if (const ItemTree* next = counts ? cursor->Find(text[i]) : nullptr) {
            pending.push_back(i);
            cursor = next;
            if (GoesOn(*next, text.substr(i + 1)))
                continue;
            for (const int position : pending)
                matches[position] = text[position];
            mark = i + 1;
        } else if (cursor == root) {
            mark = i;
        } else {
            // After a miss at 0, a false start at 1 that breaks at 2 sets both to 1, and the loop
            // goes on at 2. `mark` grows each time, so the stepping back comes to an end.
            i = ++mark;
        }
        pending.clear();
        cursor = root;
    }
    return matches;
}

std::u16string ContentCheck::SensitiveWordsReplace(std::u16string_view text, char16_t newChar) const
{
    std::u16string masked(text);
    for (const Matches& matches : {WordsCheck(text), WordsCheckEnglish(text)})
        for (const auto& [position, character] : matches)
            masked[position] = newChar;
    return masked;
}

std::optional<std::vector<std::u16string>> ContentCheck::FindSensitiveWords(std::u16string_view text) const
{
    std::vector<std::u16string> runs;
    int previous = -1;
    for (const auto& [position, character] : WordsCheck(text)) {
        if (runs.empty() || position != previous + 1)
            runs.emplace_back();
        runs.back() += character;
        previous = position;
    }
    if (runs.empty())
        return std::nullopt;

    std::vector<std::u16string> distinct;
    for (const std::u16string& run : runs)
        if (std::ranges::find(distinct, run) == distinct.end())
            distinct.push_back(run);
    return distinct;
}

} // namespace SensitiveWord
