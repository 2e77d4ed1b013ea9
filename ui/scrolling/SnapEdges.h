#pragma once

#include <vector>

/// Where the items of a snapping scroll view meet, in the content's space: the content's start, the end of its start
/// padding, the middle of each gap, the start of its end padding, and its end.
class SnapEdges {
public:
    /// Item j lies before the edge of index j + FirstItem.
    static constexpr int FirstItem = 2;

    /// Lengths along the axis.
    struct Measures {
        float content = 0;
        float item = 0;
        float space = 0;
        float startPadding = 0;
        float endPadding = 0;

        /// 0 when the measures make no sense.
        int ItemCount() const;
    };

    /// A horizontal content grows towards +x, a vertical one towards -y.
    SnapEdges(const Measures& measures, bool horizontal);

    int Last() const { return static_cast<int>(_edges.size()) - 1; }
    float operator[](int index) const { return _edges[index]; }
    /// Of the item before that edge. The outer edges give the first and the last item.
    float ItemCentre(int index) const;

private:
    std::vector<float> _edges;
    float _halfGap; ///< Signed like the edges.
};
