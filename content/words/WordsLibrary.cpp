/*
 * Builds the word tree: words with the same beginning share their nodes, and IsEnd marks where one
 * of them stops, so a short word may end on the way to a longer one.
 */
#include "content/words/WordsLibrary.h"

#include <algorithm>

namespace SensitiveWord {
namespace {

using ItemTree = WordsLibrary::ItemTree;

constexpr char16_t RootItem = u'R';

// The reference holds until the next append to `nodes`. AddChildTree appends only below the node
// it stands on, so its pointer stays valid.
ItemTree& FindOrAppend(std::vector<ItemTree>& nodes, char16_t character)
{
    const auto found = std::ranges::find(nodes, character, &ItemTree::Item);
    return found != nodes.end() ? *found : nodes.emplace_back(ItemTree{character});
}

} // namespace

const ItemTree* WordsLibrary::ItemTree::Find(char16_t character) const
{
    const auto found = std::ranges::find(Child, character, &ItemTree::Item);
    return found != Child.end() ? &*found : nullptr;
}

void WordsLibrary::Init(const std::vector<std::u16string>& Words)
{
    Libray = std::make_shared<ItemTree>(ItemTree{RootItem, false, CreateTree(Words)});
}

std::vector<ItemTree> WordsLibrary::CreateTree(const std::vector<std::u16string>& words)
{
    std::vector<ItemTree> firstLevel;
    for (const std::u16string& word : words)
        if (!word.empty())
            AddChildTree(FindOrAppend(firstLevel, word.front()), word);
    return firstLevel;
}

void WordsLibrary::AddChildTree(ItemTree& childTree, std::u16string_view word)
{
    ItemTree* node = &childTree;
    for (const char16_t character : word.substr(1))
        node = &FindOrAppend(node->Child, character);
    node->IsEnd = true;
}

ItemTree WordsLibrary::CreateSingleTree(std::u16string_view word)
{
    // An empty word throws std::out_of_range here.
    ItemTree first{word.at(0)};
    AddChildTree(first, word);
    return first;
}

} // namespace SensitiveWord
