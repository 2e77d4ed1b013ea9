/*
 * Checks how text is turned into lines and quads, first on the generator alone and then as drawn
 * pictures. TextTest fills a TextGenerator from a string and settings, and reads back vertices,
 * carets, counts and size. A quad is four vertices, and its character number is an index into the
 * code points of the source text, markup included, which lets a test map quads back to characters.
 * TextPictureTest draws whole text components and compares the pixels.
 */
#include "engine/ui/text/Text.h"
#include "engine/core/Files.h"
#include "engine/device/Screen.h"
#include "engine/ui/text/GlyphAtlas.h"
#include "engine/ui/text/ShapedText.h"
#include "tests/support/Finger.h"
#include "tests/support/Picture.h"

#include <random>

using namespace Engine;
using namespace Testing;
using testing::ElementsAre;

namespace {

// Both the line tests and the picture test use these. To be of use, a sentence must be wider than
// 220 at font size 30, as the first test expects it to wrap.
constexpr const char* Sentences[] = {
    "Defeat every enemy to open the next gate.",
    "Éliminez tous les ennemis pour ouvrir la porte\u00A0!",
    "Besiege alle Gegner, um das nächste Tor zu öffnen.",
    "すべての敵を倒して、次のゲートを開けましょう。",
    "모든 적을 물리치고 다음 문을 여세요.",
    "Derrote todos os inimigos para abrir o próximo portão.",
    "Победите всех врагов, чтобы открыть ворота.",
    "กำจัดศัตรูทั้งหมดเพื่อเปิดประตูน้ำถัดไป",
    "Sonraki kapıyı açmak için tüm düşmanları yen. İyi!",
    "击败所有敌人，打开下一道门。继续前进！",
    "擊敗所有敵人，打開下一道門。繼續前進！",
};

class TextTest : public EngineTest {
public:
    /// The drawn characters of each line.
    std::vector<std::string> Lines(std::string_view text)
    {
        generator.Populate(text, settings);
        const std::u32string codes = Strings::ToUtf32(text);
        std::vector<std::string> lines;
        std::optional<float> lineBottom;
        for (std::size_t i = 0; i < generator.Vertices().size(); i += 4) {
            const int character = generator.Vertices()[i].character;
            // A change in the caret's height starts a new line. The optional is empty at first and
            // so differs from any height, which ensures that a line exists before back() is used.
            // Blanks have no quad, so "aaa bbb" reads as "aaabbb".
            if (std::exchange(lineBottom, generator.CaretAt(character).y) != generator.CaretAt(character).y)
                lines.emplace_back();
            lines.back() += Strings::FromUtf32(codes.substr(character, 1));
        }
        return lines;
    }

    /// Makes the rectangle just wide enough for that text.
    void FitWidthTo(std::string_view text)
    {
        // Measured with ample width so that nothing wraps; the extra unit keeps rounding from
        // pushing out the last character.
        settings.extents.x = 10000;
        generator.Populate(text, settings);
        settings.extents.x = generator.Size().x + 1;
    }

    TextGenerator generator;
    TextSettings settings{.font = Font::Default(), .fontSize = 30, .extents = {10000, 10000}};
};

TEST_F(TextTest, EveryLanguageHasItsGlyphsOneQuadForEachCharacterAndStaysInsideTheWidth)
{
    settings.extents.x = 220;
    for (const char* sentence : Sentences) {
        SCOPED_TRACE(sentence);
        const ShapedText shaped(sentence, *settings.font, true);
        int drawn = 0;
        for (const auto& character : shaped.Characters()) {
            drawn += !character.isBlank;
            // Glyph 0 is what a font gives for a character it lacks.
            for (const PlacedGlyph& glyph : shaped.GlyphsOf(character))
                EXPECT_NE(glyph.id, 0u);
        }
        generator.Populate(sentence, settings);
        EXPECT_EQ(std::ssize(generator.Vertices()), 4 * drawn);
        EXPECT_GT(generator.LineCount(), 1);
        EXPECT_LE(generator.Size().x, 220.1f);
        // Equal counts mean that no line was cut off at the bottom.
        EXPECT_EQ(generator.VisibleCharacterCount(), TextGenerator::CountCharacters(sentence));
    }
}

TEST_F(TextTest, LinesBreakWhereTheLanguageAllows)
{
    const struct {
        const char *room, *text;
        std::vector<std::string> lines;
    } cases[] = {
        {"aaa bbb c", "aaa bbb ccc", {"aaabbb", "ccc"}}, {"well-kno", "well-known", {"well-", "known"}},
        {"aaa bb", "aaa b\u00A0bb", {"aaa", "bbb"}},     {"aaaa", "aaaaaa", {"aaaa", "aa"}},
        {"aaaa", "a\r\nb\nc", {"a", "b", "c"}},          {"打开大门", "打开大门。前进", {"打开大", "门。前进"}},
        {"次のゲ", "次のゲート", {"次の", "ゲート"}},    {"ภาษาไทยง่า", "ภาษาไทยง่ายมาก", {"ภาษาไทย", "ง่ายมาก"}},
    };
    for (const auto& [room, text, lines] : cases) {
        FitWidthTo(room);
        EXPECT_EQ(Lines(text), lines);
    }
}

TEST_F(TextTest, ShapingKernsAndStacksMarks)
{
    const auto widthOf = [&](std::string_view text) {
        generator.Populate(text, settings);
        return generator.Size().x;
    };
    EXPECT_LT(widthOf("AV"), widthOf("A") + widthOf("V") - 1);
    EXPECT_FLOAT_EQ(widthOf("e\u0301"), widthOf("é"));
    EXPECT_FLOAT_EQ(widthOf("ที่"), widthOf("ท"));
    generator.Populate("ที่", settings);
    // Vertices 4 and 8 begin the second and third quads, the vowel and the tone mark, so the tone
    // mark must be stacked above the vowel.
    EXPECT_GT(generator.Vertices()[8].position.y, generator.Vertices()[4].position.y);
}

TEST_F(TextTest, MarkupIsAppliedOrDrawnAsWritten)
{
    // A tag is taken as markup only with a valid value and a matching close; otherwise its
    // characters are drawn. In "<b><i>a</b>" the unclosed <i> stays as text while the bold pair
    // around it still applies. A quad tag draws one quad that belongs to its first character, so
    // it reads back as "<".
    for (const auto& [text, drawn] : {std::pair("<b>a<i>b</i></b><size=40>c</size><material=1>d</material>", "abcd"),
                                      {"<color=#FF0000>a</color> <color='red'>b</color>", "ab"},
                                      {"<b>a", "<b>a"},
                                      {"a</b>", "a</b>"},
                                      {"<u>a</u>", "<u>a</u>"},
                                      {"<b><i>a</b>", "<i>a"},
                                      {"<size=big>a</size>", "<size=big>a</size>"},
                                      {"1<2<b>3</b>", "1<23"},
                                      {"a<quad size=20/>b", "a<b"}}) {
        EXPECT_THAT(Lines(text), ElementsAre(drawn));
        EXPECT_EQ(generator.VisibleCharacterCount(), TextGenerator::CountCharacters(text));
    }
    settings.color = {0, 0, 255, 128};
    generator.Populate("<color=#FF0000>a</color>a<size=60>a</size>", settings);
    const auto vertices = generator.Vertices();
    // The tag sets the colour, while the alpha of 128 still comes from the settings.
    EXPECT_EQ(vertices[0].color, (Color32{255, 0, 0, 128}));
    EXPECT_EQ(vertices[4].color, settings.color);
    EXPECT_GT(vertices[8].position.y, vertices[4].position.y + 10);
    settings.richText = false;
    EXPECT_THAT(Lines("<b>a</b>"), ElementsAre("<b>a</b>"));
}

TEST_F(TextTest, LinesThatAreCutOffDoNotCountAndBestFitShrinksUntilNoneIs)
{
    settings.extents = {500, 80};
    EXPECT_THAT(Lines("<b>é</b>\nü\nö"), ElementsAre("é", "ü"));
    // Tags and line breaks count as well: 8 for "<b>é</b>", then a break, "ü" and another break
    // make 11. The third line does not fit into 80.
    EXPECT_EQ(generator.VisibleCharacterCount(), 11);
    settings.bestFit = true;
    EXPECT_EQ(Lines("<b>é</b>\nü\nö").size(), 3u);
    // Nearly the full height of 80 is used, so the size shrinks no further than it must.
    EXPECT_GT(generator.Size().y, 76);
}

TEST_F(TextTest, AnyBytesAreDrawnAsBestTheyCanBe)
{
    // The last piece is given a length because a plain literal would end at its zero byte and be
    // empty.
    const std::string_view pieces[] = {"<",      ">",  "</", "<b>", "</b>",     "<size=1e9>", "</size>", "<color=#",
                                       "<quad",  "\n", " ",  "\t",  "\xF0\x9F", "\xFF",       "\u0301",  "ำ",
                                       "\u200D", "😀",  "a",  "ال",  "한",       "\r",         {"\0", 1}};
    // The fixed seed makes a failing round repeatable.
    std::mt19937 random(1);
    for (int round = 0; round < 300; ++round) {
        std::string text;
        for (unsigned i = random() % 24; i > 0; --i)
            text += pieces[random() % std::size(pieces)];
        settings.extents.x = static_cast<float>(random() % 200);
        // Overflow keeps lines from being cut off, without which the two counts below could
        // differ. The width may be as small as 0.
        settings.verticalOverflow = VerticalWrapMode::Overflow;
        generator.Populate(text, settings);
        EXPECT_EQ(generator.Vertices().size() % 4, 0u);
        EXPECT_EQ(generator.VisibleCharacterCount(), TextGenerator::CountCharacters(text));
    }
    const auto bundle = Bundle("fonts", {{"Broken.ttf", "not a font"}});
    EXPECT_FALSE(bundle->Load<Font>("Broken"));
    EXPECT_TRUE(Logged("Broken.ttf"));
}

class TextPictureTest : public PictureTest {
public:
    Ref<Text> AddText(std::string_view content, Vector2 position, Vector2 size, int fontSize)
    {
        const auto rect = RectTransform::Create("Text", canvas);
        rect->SetAnchoredPosition(position);
        rect->SetSizeDelta(size);
        const auto text = rect->Owner().AddComponent<Text>();
        text->SetText(content);
        text->SetFontSize(fontSize);
        return text;
    }

    Ref<RectTransform> canvas = MakeCanvas();
};

TEST_F(TextPictureTest, TextsLookTheSameAfterOthersHaveOverfilledTheAtlas)
{
    Screen::SetDisplaySize(720, 720);
    const Picture empty = Draw();
    // Two columns, 360 apart, and rows 120 apart; i / 2 is an integer division. The eleventh
    // sentence lands at the bottom left, which leaves (180, -300) free for the markup text.
    for (int i = 0; i < std::ssize(Sentences); ++i)
        AddText(Sentences[i], {i % 2 * 360.0f - 180, 300 - i / 2 * 120.0f}, {330, 110}, 26);
    AddText("<b>Bold</b> <i>italic</i> <color=#FFC040>gold <size=44>large</size></color> <quad> \xFF", {180, -300},
            {330, 110}, 26)
        ->SetAlignment(TextAnchor::MiddleCenter);
    const Picture before = Draw();
    // Guards the comparison below, which two blank pictures would also pass.
    EXPECT_GT(before.CountDifferences(empty), 20000);

    const unsigned generation = GlyphAtlas::Generation();
    // Placed far outside the picture, so these huge letters can change it only through the atlas
    // they share with the other texts.
    AddText("ABCDEFGHIJKLMNOPQRSTUVWXYZ", {0, 5000}, {5000, 2000}, 300);
    EXPECT_EQ(Draw().CountDifferences(before), 0);
    // Shows that the atlas really was renewed; otherwise the equal pictures would prove nothing.
    EXPECT_NE(GlyphAtlas::Generation(), generation);
}

} // namespace
