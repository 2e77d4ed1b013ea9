/*
 * Parses the text of a shader in one pass over its lines. Lines that begin with "@" are
 * directives, which set headings, properties and state or open a code section; other lines go to
 * the open section. State and code given before the first "@pass" collect in a shared pass that
 * each later pass is copied from. The first error throws with its line number. The parser moves
 * its result out at the end, so each parse needs a new one.
 */
#include "engine/graphics/ShaderSource.h"

#include "engine/core/Strings.h"

#include <fmt/format.h>
#include <sstream>

namespace Engine {
namespace {

/// Reads the "@" lines of a shader file and hands the lines between them to the code section that is open.
class ShaderParser {
public:
    ShaderSource Parse(std::string_view text)
    {
        for (const std::string& line : Strings::Split(text, '\n')) {
            ++_lineNumber;
            ReadLine(line);
        }
        // These checks need the whole text, so an error here carries the number of the last line.
        if (_source.name.empty())
            Fail("@shader and a name are missing");
        // A shader without "@pass" draws with the shared pass as its only one.
        if (_source.passes.empty())
            _source.passes.push_back(_shared);
        return std::move(_source);
    }

private:
    using Kind = ShaderProperty::Kind;

    void ReadLine(const std::string& line)
    {
        const std::string_view content = Strings::Trim(line);
        // The text after "@" up to a "//" is read: "@cull off // both" has its "//" at 10, so 9
        // characters from 1 on give "cull off ". Without a "//" the count is huge and substr stops
        // at the end.
        if (content.starts_with('@'))
            ReadDirective(content.substr(1, content.find("//") - 1));
        else if (_code)
            *_code += line + '\n';
        else if (!content.empty() && !content.starts_with("//"))
            Fail("code must follow @common, @vertex or @fragment");
    }

    void ReadDirective(std::string_view text)
    {
        _words = std::istringstream(std::string(text));
        // Any directive ends the open section. This must come before "@pass" adds to the vector of
        // passes, which can move the strings that `_code` points into.
        _code = nullptr;
        const std::string directive = Word();
        // Each reader returns false for a directive that is not its own, so the next one gets a
        // try.
        if (!ReadHeading(directive) && !ReadProperty(directive) && !ReadState(directive) && !ReadSection(directive))
            Fail(fmt::format("@{} is unknown", directive));
        // Readers take only the words they need; what is left over is an error, such as a second
        // number after "@float".
        if (HasWord())
            Fail(fmt::format("\"{}\" is one word too many", Word()));
    }

    bool ReadHeading(const std::string& directive)
    {
        if (directive == "shader") {
            _source.name = Word();
        } else if (directive == "queue") {
            _source.queue = Math::ToInt(Number());
        } else if (directive == "tag") {
            // The key is read in a statement of its own because the order in which function
            // arguments are evaluated is not fixed.
            const std::string tag = Word();
            _source.tags.emplace_back(tag, Word());
        } else if (directive == "keywords") {
            // Several "@keywords" lines add up, and the limit applies to their total.
            while (HasWord())
                _source.keywords.push_back(Word());
            if (_source.keywords.size() > ShaderSource::MaxKeywords)
                Fail(fmt::format("a shader has at most {} keywords", ShaderSource::MaxKeywords));
        } else {
            return false;
        }
        return true;
    }

    bool ReadProperty(const std::string& directive)
    {
        if (directive == "float")
            AddProperty(Kind::Float);
        else if (directive == "vector" || directive == "color")
            AddProperty(Kind::Vector);
        else if (directive == "texture")
            AddProperty(Kind::Texture);
        else if (directive == "instanced")
            AddProperty(Kind::Instanced);
        else
            return false;
        return true;
    }

    void AddProperty(Kind kind)
    {
        ShaderProperty property{Word(), kind};
        if (kind == Kind::Texture) {
            constexpr Color Colors[] = {Color::White, Color::Black, Color::Gray, Color::Clear};
            // The colour word is optional and its place in the list picks from `Colors`: "black"
            // gives 1, and no word gives 0, white. Both lists must keep the same order.
            property.defaultValue = Colors[HasWord() ? Choice<int>({"white", "black", "gray", "clear"}) : 0].ToVector();
        } else {
            // Numbers are optional too: "@color" with 1 and 0.5 sets the first two components and
            // leaves the others at their default.
            for (int i = 0; i < (kind == Kind::Float ? 1 : 4) && HasWord(); ++i)
                property.defaultValue[i] = Number();
        }
        // Names must be unique across all kinds, as FindProperty looks only at the id.
        if (_source.FindProperty(property.id))
            Fail(fmt::format("{} is declared twice", property.id.Name()));
        _source.properties.push_back(property);
        if (std::ranges::count(_source.properties, Kind::Instanced, &ShaderProperty::kind) > ShaderSource::MaxInstanced)
            Fail(fmt::format("a shader has at most {} instanced properties", ShaderSource::MaxInstanced));
    }

    bool ReadState(const std::string& directive)
    {
        // Before the first "@pass" this is the shared state, which later passes inherit;
        // afterwards it belongs to the latest pass alone.
        RenderState& state = Pass().state;
        if (directive == "blend") {
            state.sourceFactor = Factor();
            state.destinationFactor = Factor();
        } else if (directive == "depthtest") {
            state.depthTest = Choice<DepthTest>({"less", "lequal", "equal", "greater", "always"});
        } else if (directive == "cull") {
            state.cull = Choice<CullMode>({"back", "front", "off"});
        } else if (directive == "depthwrite") {
            state.depthWrite = Choice<bool>({"off", "on"});
        } else if (directive == "colorwrite") {
            state.colorWrite = Choice<bool>({"off", "on"});
        } else if (directive == "replaces") {
            Pass().replaces = Word();
        } else {
            return false;
        }
        return true;
    }

    bool ReadSection(const std::string& directive)
    {
        if (directive == "pass") {
            // The copy brings the shared state and code along; what follows overrides it for this
            // pass.
            _source.passes.push_back(_shared);
            // Without a word it is a colour pass. "shadow" stands at index 1, which becomes true.
            Pass().isShadow = HasWord() && Choice<bool>({"color", "shadow"});
        } else if (directive == "common") {
            OpenCode(_source.common);
        } else if (directive == "vertex") {
            OpenCode(Pass().vertex);
        } else if (directive == "fragment") {
            OpenCode(Pass().fragment);
        } else {
            return false;
        }
        return true;
    }

    /// The driver's messages then give the lines of the file.
    void OpenCode(std::string& code)
    {
        code = fmt::format("#line {}\n", _lineNumber + 1);
        _code = &code;
    }

    ShaderPass& Pass() { return _source.passes.empty() ? _shared : _source.passes.back(); }
    // Skipping white space reaches the end of the stream exactly when no word is left.
    bool HasWord() { return !(_words >> std::ws).eof(); }

    std::string Word()
    {
        std::string word;
        if (!(_words >> word))
            Fail("a word is missing");
        return word;
    }

    float Number()
    {
        const std::string word = Word();
        const std::optional<float> number = Strings::ParseFloat(word);
        if (!number)
            Fail(fmt::format("\"{}\" is not a number", word));
        return *number;
    }

    // Returns the position of the word as a Value, so the names must stand in the order of the
    // enum's values: "lequal" is at 1, which is DepthTest::LessEqual. For bool the name for false
    // comes first.
    template <class Value>
    Value Choice(std::initializer_list<std::string_view> names)
    {
        const std::string word = Word();
        const auto found = std::ranges::find(names, word);
        if (found == names.end())
            Fail(fmt::format("\"{}\" is not one of {}", word, fmt::join(names, ", ")));
        return static_cast<Value>(found - names.begin());
    }

    BlendFactor Factor()
    {
        return Choice<BlendFactor>({"Zero", "One", "SrcColor", "OneMinusSrcColor", "SrcAlpha", "OneMinusSrcAlpha",
                                    "DstColor", "OneMinusDstColor"});
    }

    [[noreturn]] void Fail(std::string_view reason) const
    {
        throw std::runtime_error(fmt::format("line {}: {}", _lineNumber, reason));
    }

    ShaderSource _source;
    ShaderPass _shared; ///< What stands before the first pass, and which every pass starts from.
    // Points into `_source` or `_shared`; null while no section is open.
    std::string* _code = nullptr;
    std::istringstream _words;
    int _lineNumber = 0;
};

} // namespace

ShaderSource ShaderSource::Parse(std::string_view text)
{
    return ShaderParser().Parse(text);
}

const ShaderProperty* ShaderSource::FindProperty(PropertyId id) const
{
    const auto found = std::ranges::find(properties, id, &ShaderProperty::id);
    return found == properties.end() ? nullptr : &*found;
}

// The view refers to this source's own string and lasts no longer than it. If a tag is given
// twice, the first one counts.
std::string_view ShaderSource::Tag(std::string_view tag) const
{
    for (const auto& [key, value] : tags)
        if (key == tag)
            return value;
    return {};
}

// An index into `passes`; the first shadow pass counts.
int ShaderSource::ShadowPass() const
{
    const auto found = std::ranges::find_if(passes, &ShaderPass::isShadow);
    return found == passes.end() ? -1 : static_cast<int>(found - passes.begin());
}

} // namespace Engine
