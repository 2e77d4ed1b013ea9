#include "tests/support/Picture.h"
#include "tests/support/WidgetTest.h"
#include "ui/richtext/GlyphQuad.h"
#include "ui/richtext/LinkMarkup.h"
#include "ui/richtext/UIHyperText.h"
#include "ui/richtext/UITypeWriter.h"

#include <fmt/format.h>

using namespace Engine;
using namespace Testing;

namespace {

class RichTextTest : public WidgetTest {
public:
    /// `rest` is further fields of the text, and may go on to further components.
    Ref<UIText> AddText(std::string_view type, std::string_view text, std::string_view rest = "")
    {
        return Add<UIText>(fmt::format(R"({{"rect": {{"sizeDelta": [400, 300]}}, "components": [
            {{"type": "{}", "fontIndex": "", "fontSize": 40, "text": "{}" {}}}]}})",
                                       type, text, rest));
    }
    static Vector2 PointOfGlyph(const UIText& text, int glyph)
    {
        const auto corners = text.GetMesh().Vertices().subspan(glyph * GlyphQuad::VertexCount);
        const Vector3 middle = (corners[GlyphQuad::TopLeft].position + corners[GlyphQuad::BottomRight].position) / 2;
        return text.GetTransform().TransformPoint(middle).XY();
    }
    static Color PixelAt(Vector2 point) { return Picture::OfScreen().At(Math::ToInt(point.x), Math::ToInt(point.y)); }
    /// How far the effect moves each glyph.
    std::vector<float> ShiftsBy(std::string_view effect, std::string_view text, std::string_view alignment)
    {
        const std::string aligned = fmt::format(R"(, "alignment": "{}")", alignment);
        const auto plain = AddText("UIText", text, aligned)->GetMesh().TriangleStream();
        const auto spaced = AddText("UIText", text, aligned + "}, {" + std::string(effect))->GetMesh().TriangleStream();
        std::vector<float> shifts;
        for (std::size_t i = 0; i < plain.size(); i += GlyphQuad::StreamLength)
            shifts.push_back(Math::Round(spaced.at(i).position.x - plain[i].position.x));
        return shifts;
    }
};

TEST_F(RichTextTest, LinksAreColouredAndReportTheirValue)
{
    const auto text = AddText("UIHyperText", "Sé <url=42>█\\n█</url> or <b><url>go</url></b>",
                              R"(, "controlID": 5, "lineSpacing": 1.2, "refColor": "#00FF00")");
    ASSERT_EQ(text->GetMesh().VertexCount(), 8 * GlyphQuad::VertexCount);
    EXPECT_THAT(PixelAt(PointOfGlyph(*text, 2)), Shows(Color::Green));
    EXPECT_LT(text->PreferredWidth(), 200) << "the tags take no room";
    for (const int glyph : {0, 1, 2, 3, 4, 5, 6, 7})
        finger.Tap(PointOfGlyph(*text, glyph));
    EXPECT_EQ(Notes(), "201 5 42, 201 5 42, 201 5 go, 201 5 go");

    text->SetText("<url=1>aaaaaaa bbbbbbbbb</url>\n\n\n\n\n\n\n\n<url=2>cut off</url> <url>unclosed \xff\x03\x02");
    RunFrames();
    const auto& links = Cast<UIHyperText>(text)->Links();
    ASSERT_EQ(links.size(), 2u);
    EXPECT_EQ(links[0].clickAreas.size(), 2u);
    EXPECT_TRUE(links[1].clickAreas.empty());

    text->SetText("<url>a</url>");
    text->SetRichText(false);
    RunFrames();
    EXPECT_TRUE(links.empty());
    EXPECT_EQ(text->GetMesh().VertexCount(), 12 * GlyphQuad::VertexCount);
}

TEST(LinkMarkupTest, OneLevelOfTagsIsStripped)
{
    const std::pair<std::string, std::string> cases[] = {
        {"<b>a\n</b><size=3>b</size><color=red>c</color><material=1>d</material>", "a\nbcd"},
        {"<b>a<i>b</i></b>", "a<i>b</i>"},
        {"<b>a<i>b</i>", "<b>ab"},
        {"<quad>> <quad+>>x <quad size=3>", "q> qx <quad size=3>"},
        {"<size=", "<size="},
    };
    for (const auto& [text, stripped] : cases)
        EXPECT_EQ(LinkMarkup::StripTags(text), stripped);
}

TEST_F(RichTextTest, SpacingKeepsTheAlignedSideInPlace)
{
    using Shifts = std::vector<float>;
    const char* byCharacter = R"("type": "UITextSpacing", "Spacing": 10)";
    EXPECT_EQ(ShiftsBy(byCharacter, "a b\\ncd", "UpperLeft"), (Shifts{0, 20, 0, 10}));
    EXPECT_EQ(ShiftsBy(byCharacter, "äbc\\nde", "MiddleCenter"), (Shifts{-10, 0, 10, -5, 5}));
    EXPECT_EQ(ShiftsBy(byCharacter, "abc\\nde", "LowerRight"), (Shifts{-20, -10, 0, -10, 0}));
    EXPECT_EQ(ShiftsBy(byCharacter, "abc", "LowerRight"), (Shifts{-30, -20, -10}));

    const char* byGlyph = R"("type": "CharSpacing", "spacing": 10)";
    EXPECT_EQ(ShiftsBy(byGlyph, "a b\\ncd", "UpperLeft"), (Shifts{0, 10, 0, 10}));
    EXPECT_EQ(ShiftsBy(byGlyph, "abc\\nde", "UpperCenter"), (Shifts{-10, 0, 10, -5, 5}));
    EXPECT_EQ(ShiftsBy(byGlyph, "abc", "UpperRight"), (Shifts{-20, -10, 0}));
}

TEST_F(RichTextTest, AGradientCutsGlyphsIntoBands)
{
    const auto banded = AddText("UIText", "█", R"(, "lineSpacing": 1}, {"type": "GradientColor",
        "gradient": {"colorKeys": [["#FF0000", 0], ["#00FF00", 0.5], ["#0000FF", 1]]})");
    const auto vertices = banded->GetMesh().Vertices();
    ASSERT_EQ(vertices.size(), 12u);
    const Vector2 middle =
        banded->GetTransform().TransformPoint((vertices[0].position + vertices[8].position) / 2).XY();
    EXPECT_THAT(PixelAt(middle), Shows(Color::Green, 0.1f));
    EXPECT_GT(PixelAt(middle + Vector2{0, 18}).r, 0.6f);
    EXPECT_GT(PixelAt(middle - Vector2{0, 18}).b, 0.6f);

    const auto across = AddText("UIText", "█", R"(, "color": "#FF8000"}, {"type": "GradientColor", "isVertical": false,
        "isMultiplyTextColor": true, "gradient": {"colorKeys": [["#FFFFFF", 0], ["#000000", 1]]})")
                            ->GetMesh()
                            .Vertices();
    ASSERT_EQ(across.size(), 6u);
    EXPECT_EQ(across[0].position.x, across[1].position.x);
    EXPECT_EQ(across[1].color, (Color32{254, 127, 0, 254}));
    EXPECT_EQ(across[2].color, (Color32{0, 0, 0, 254}));
}

TEST_F(RichTextTest, ATypeWriterRevealsGlyphsInTime)
{
    const auto text =
        AddText("UIText", "█ ██", R"(}, {"type": "UITypeWriter", "controlID": 4, "charsPerSecond": 10, "delay": 0.5)");
    const auto writer = text->GetComponent<UITypeWriter>();
    writer->uiMod = module;
    const auto shown = [&] {
        std::string glyphs;
        for (const int glyph : {0, 1, 2})
            glyphs += PixelAt(PointOfGlyph(*text, glyph)) == Color::White ? '#' : '.';
        return glyphs;
    };
    SetGlobal("writer", writer);
    RunLua("writer:Finish() writer.onText = note writer:Play()");
    RunSeconds(0.55f);
    EXPECT_EQ(shown(), "...");
    RunSeconds(0.2f);
    EXPECT_EQ(shown(), "##.");
    RunSeconds(0.5f);
    EXPECT_EQ(shown(), "###");
    EXPECT_EQ(Notes(), "1, 2, 3, 101 4 nil");

    for (const char* setUp : {"writer.onText = function() writer:Finish() end", "writer.charsPerSecond = 2^31 - 1",
                              "writer.charsPerSecond = 0"}) {
        RunLua(std::string(setUp) + " writer:Play()");
        RunSeconds(1);
        RunLua("writer:Finish() writer.onText = nil");
        RunFrames();
        EXPECT_EQ(shown(), "###") << setUp;
        EXPECT_EQ(Notes(), "101 4 nil");
    }
}

} // namespace
