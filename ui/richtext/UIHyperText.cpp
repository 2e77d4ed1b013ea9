/*
 * Draws a text with its links coloured and works out where each link lies, so that a click can be
 * matched to it. Each new mesh starts this over: the text is rewritten once with colour tags,
 * which the base class draws, and once with marks, from which the glyph range of each link is
 * counted. The ranges then pick the quads that make up the click areas. Links, marks and areas
 * share the order in which FindLink meets the links, so the first pair of marks belongs to the
 * first entry.
 */
#include "ui/richtext/UIHyperText.h"

#include "engine/Engine.h"
#include "engine/ui/RectTransformUtility.h"
#include "ui/richtext/GlyphQuad.h"
#include "ui/richtext/LinkMarkup.h"

#include <fmt/format.h>

using Engine::Rect;

namespace {

// Control characters are not counted as glyphs, so the marks shift no index.
constexpr char LinkStart = '\x02';
constexpr char LinkEnd = '\x03';

/// Writes the text with each link's own text between `opening` and `closing`, in place of its tags.
void ReplaceLinkTags(std::string_view text, std::string_view opening, std::string_view closing, std::string& result)
{
    // `text` must not be a view into `result`, which is emptied before the text is read.
    result.clear();
    while (const std::optional<LinkMarkup::Link> link = LinkMarkup::FindLink(text)) {
        result.append(link->before).append(opening).append(link->text).append(closing);
        text = link->after;
    }
    result.append(text);
}

void ColorLinks(std::string_view text, Color color, std::string& result)
{
    // Only red, green and blue are written, so the alpha of the colour has no effect; pure blue
    // gives "<color=#0000FF>".
    const auto bytes = Engine::Color32::From(color);
    ReplaceLinkTags(text, fmt::format("<color=#{:02X}{:02X}{:02X}>", bytes.r, bytes.g, bytes.b), "</color>", result);
}

void MergeClickArea(std::vector<Rect>& areas, const Rect& glyph)
{
    // Only the latest area is compared, which relies on glyphs coming line by line. With heights
    // of 20, a glyph 25 lower starts a new area, while one 5 lower widens the current one.
    if (areas.empty() || std::abs(glyph.y - areas.back().y) >= std::max(glyph.height, areas.back().height)) {
        areas.push_back(glyph);
        return;
    }
    Rect& line = areas.back();
    line = Rect::FromMinMax({std::min(line.x, glyph.x), std::min(line.y, glyph.y)},
                            {std::max(line.Max().x, glyph.Max().x), std::max(line.Max().y, glyph.Max().y)});
}

} // namespace

ENGINE_TYPE(UIHyperText, UIText);

void UIHyperText::Describe(Engine::Type<UIHyperText>& type)
{
    DescribeReporting(type);
    type.Field("refColor", &UIHyperText::refColor);
}

void UIHyperText::OnStart()
{
    UIText::OnStart();
    FindModule(*this);
}

void UIHyperText::OnPointerClick(Engine::PointerEventData& event)
{
    // The point is brought into the text's local space, the one in which the click areas were
    // taken from the mesh.
    const std::optional<Vector2> point = Engine::RectTransformUtility::ScreenPointToLocalPoint(
        GetRectTransform(), event.position, event.pressEventCamera);
    if (!point)
        return;
    // A copy: the script may have the mesh rebuilt.
    for (const HyperInfo& link : std::vector(hyperInfos))
        if (std::ranges::any_of(link.clickAreas, [&](const Rect& area) { return area.Contains(*point); }))
            Report(UIEVENT::UIHYPERTEXT_CLICK, link.url);
}

void UIHyperText::OnPopulateMesh(Engine::MeshBuilder& mesh)
{
    // Cleared before the check, so that a text whose rich text was switched off keeps no clickable
    // links.
    hyperInfos.clear();
    if (!RichText()) {
        UIText::OnPopulateMesh(mesh);
        return;
    }
    // Must come before the exchange, because it reads the links from the stored text, and the
    // coloured text no longer has their tags.
    FetchHyperInfo();
    std::string stored = ExchangeText(std::move(renderTextBuilder));
    Engine::Guarded([&] { UIText::OnPopulateMesh(mesh); });
    // Puts the original text back and takes the coloured buffer in return. Without this, the next
    // mesh would look for links in text that has lost them.
    renderTextBuilder = ExchangeText(std::move(stored));
    RecalculateInfoIndex();
    // Needs both the finished mesh and the glyph ranges counted just before.
    CollectClickArea(mesh);
}

std::string UIHyperText::MeasuredText() const
{
    if (!RichText())
        return GetText();
    std::string shown;
    // Measured with the colour tags in place of the link tags, so that the size fits what is
    // drawn.
    ColorLinks(GetText(), refColor, shown);
    return shown;
}

void UIHyperText::FetchHyperInfo()
{
    for (auto link = LinkMarkup::FindLink(GetText()); link; link = LinkMarkup::FindLink(link->after))
        hyperInfos.emplace_back().url = link->value;
    ReplaceLinkTags(GetText(), {&LinkStart, 1}, {&LinkEnd, 1}, matchTextBuilder);
    ColorLinks(GetText(), refColor, renderTextBuilder);
}

void UIHyperText::RecalculateInfoIndex()
{
    auto link = hyperInfos.begin();
    std::optional<int> start;
    int glyphs = 0;
    // Counted in whole characters, not bytes. For "Go <url=7>to it</url>" the start mark comes
    // after 2 glyphs and the end mark after 6, as blanks do not count, so the link covers glyphs 2
    // to 5. An entry that gets no marks keeps an empty range.
    for (const char32_t character : Engine::Strings::ToUtf32(LinkMarkup::StripTags(matchTextBuilder))) {
        if (character == LinkStart) {
            start = glyphs;
        } else if (character == LinkEnd && start && link != hyperInfos.end()) {
            link->headIndex = *std::exchange(start, std::nullopt);
            link->tailIndex = glyphs;
            ++link;
        } else if (!Engine::Strings::IsControl(character) && !Engine::Strings::IsSeparator(character)) {
            ++glyphs;
        }
    }
}

void UIHyperText::CollectClickArea(const Engine::MeshBuilder& mesh)
{
    using namespace GlyphQuad;
    const int glyphCount = mesh.VertexCount() / VertexCount;
    for (HyperInfo& link : hyperInfos) {
        // The mesh may hold fewer glyphs than were counted, so the range is cut to what was drawn.
        for (int glyph = link.headIndex; glyph < std::min(link.tailIndex, glyphCount); ++glyph) {
            const auto corner = [&](int which) { return mesh.GetVertex(glyph * VertexCount + which).position.XY(); };
            MergeClickArea(link.clickAreas, Rect::FromMinMax(corner(BottomLeft), corner(TopRight)));
        }
    }
}
