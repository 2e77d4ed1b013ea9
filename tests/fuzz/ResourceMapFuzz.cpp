#include "content/resources/ResourceMap.h"
#include "engine/core/Strings.h"
#include "tests/fuzz/Fuzz.h"

/// A bundle's name reaches the file system in lower case, and only if it is safe.
void Fuzz::Run(ByteSpan input)
{
    const ResourceMap map = ResourceMap::Parse(Engine::AsText(input));
    for (const std::string& line : Engine::Strings::Split(Engine::AsText(input), '\n')) {
        const std::size_t tab = line.find('\t');
        if (tab == line.npos)
            continue;
        const ResourceMap::Entry* entry = map.Find(line.substr(0, tab));
        Expect(entry);
        const std::string name = Engine::Strings::ToLower(entry->abName);
        Expect(!Tessar::IsSafeName(name) || StaysInside(name));
    }
}

std::vector<Engine::Bytes> Fuzz::Seeds()
{
    const std::string_view text = "Hero\tBase/Units\tpath\r\nIcon\ta/../b\n";
    return {Bytes(text.begin(), text.end())};
}
