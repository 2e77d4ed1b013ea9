#pragma once

#include <memory>
#include <string>
#include <vector>

namespace SensitiveWord {

/// A list of words as a tree of their UTF-16 units.
class WordsLibrary {
public:
    struct ItemTree {
        /// Null when no word goes on with that character.
        const ItemTree* Find(char16_t character) const;

        char16_t Item = 0;
        bool IsEnd = false;               ///< A listed word ends here.
        std::vector<ItemTree> Child = {}; ///< In the order added.
    };

    explicit WordsLibrary(const std::vector<std::u16string>& words) { Init(words); }

    void Init(const std::vector<std::u16string>& Words);
    /// The first level. Empty words are skipped.
    static std::vector<ItemTree> CreateTree(const std::vector<std::u16string>& words);
    /// `childTree` stands for the word's first character.
    static void AddChildTree(ItemTree& childTree, std::u16string_view word);
    static ItemTree CreateSingleTree(std::u16string_view word);

    std::shared_ptr<ItemTree> Libray; ///< The root.
};

} // namespace SensitiveWord
