#pragma once

#include "engine/ui/layout/LayoutGroup.h"

namespace Engine {

/// Children in cells of one size, from the top left.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    enum class StartAxis { Horizontal, Vertical };

    static void Describe(Type<GridLayoutGroup>& type);

    Vector2 CellSize() const { return _cellSize; }
    void SetCellSize(Vector2 size) { Set(_cellSize, size); }
    Vector2 Spacing() const { return _spacing; }
    void SetSpacing(Vector2 spacing) { Set(_spacing, spacing); }
    /// Horizontal fills row by row.
    StartAxis GetStartAxis() const { return _startAxis; }
    void SetStartAxis(StartAxis axis) { Set(_startAxis, axis); }
    Constraint GetConstraint() const { return _constraint; }
    void SetConstraint(Constraint constraint) { Set(_constraint, constraint); }
    /// At least 1.
    int ConstraintCount() const { return _constraintCount; }
    void SetConstraintCount(int count) { Set(_constraintCount, std::max(count, 1)); }

    LayoutSizes Measure(int axis) override;
    void ApplyLayout(int axis) override;

private:
    /// The columns (x) and rows (y) that `count` children take.
    Vector2Int Shape(int count) const;
    float Length(int axis, int cells) const;

    Vector2 _cellSize{100, 100};
    Vector2 _spacing;
    StartAxis _startAxis = StartAxis::Horizontal;
    Constraint _constraint = Constraint::Flexible;
    int _constraintCount = 2;
};

} // namespace Engine
