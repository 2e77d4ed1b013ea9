/*
 * Works out the snapping edges of evenly spaced items once, in the constructor, and finds item
 * centres from them. Distances are computed as positive lengths and negated at the end for a
 * vertical view.
 */
#include "ui/scrolling/SnapEdges.h"

#include "engine/core/math/Math.h"

namespace {

/// Beyond this, single precision no longer tells one item from the next.
constexpr float MostItems = 1 << 24;

} // namespace

int SnapEdges::Measures::ItemCount() const
{
    // n items have n - 1 gaps, hence the added space: content 320, item 100 and space 10 give 330
    // / 110 = 3. A NaN or infinite count fails the test below and gives 0.
    const float count = (content + space - startPadding - endPadding) / (space + item) + 0.5f;
    return count > 0 && count < MostItems ? Engine::Math::ToInt(count) : 0;
}

SnapEdges::SnapEdges(const Measures& measures, bool horizontal)
    : _edges(measures.ItemCount() + FirstItem + 1), _halfGap((horizontal ? measures.space : -measures.space) / 2)
{
    // The last three edges are measured back from the content's end. The example above gives 0, 0,
    // 105, 215, 320, 320, and centres 50, 160 and 270.
    const auto distanceOf = [&, last = Last()](int index) {
        if (index == last)
            return measures.content;
        if (index == last - 1)
            return measures.content - measures.endPadding;
        if (index == last - 2)
            return measures.content - measures.endPadding - measures.item - measures.space / 2;
        if (index < FirstItem)
            return index == 0 ? 0 : measures.startPadding;
        return _edges[index - 1] + measures.item + (index == FirstItem ? measures.space / 2 : measures.space);
    };
    for (int index = 0; index <= Last(); ++index)
        _edges[index] = distanceOf(index);
    if (!horizontal)
        for (float& edge : _edges)
            edge = -edge;
}

float SnapEdges::ItemCentre(int index) const
{
    if (index <= FirstItem)
        return (_edges[1] + _edges[2] - _halfGap) / 2;
    if (const int end = Last() - 1; index >= end)
        return _edges[end] - (_edges[end] - _edges[end - 1] - _halfGap) / 2;
    return (_edges[index] + _edges[index - 1]) / 2;
}
