/*
 * Arranges children in equal cells, filling lines along the start axis. Shape decides the columns
 * and rows, Length turns a number of cells into units, and both measuring and placing build on
 * them. A flexible grid derives its columns from the current width, so its height is right only
 * once the width has been applied.
 */
#include "engine/ui/layout/GridLayoutGroup.h"

#include "engine/core/types/Type.h"

namespace Engine {

ENGINE_TYPE(GridLayoutGroup, LayoutGroup);
ENGINE_ENUM(GridLayoutGroup::Constraint, Flexible, FixedColumnCount, FixedRowCount);
ENGINE_ENUM(GridLayoutGroup::StartAxis, Horizontal, Vertical);

namespace {

/// A cell that fits but for rounding still fits.
constexpr float FitTolerance = 0.001f;

} // namespace

void GridLayoutGroup::Describe(Type<GridLayoutGroup>& type)
{
    using G = GridLayoutGroup;
    type.Property("cellSize", &G::CellSize, &G::SetCellSize, ScriptAndTemplate)
        .Property("spacing", &G::Spacing, &G::SetSpacing, ScriptAndTemplate)
        .Property("startAxis", &G::GetStartAxis, &G::SetStartAxis, ScriptAndTemplate)
        .Property("constraint", &G::GetConstraint, &G::SetConstraint, ScriptAndTemplate)
        .Property("constraintCount", &G::ConstraintCount, &G::SetConstraintCount, ScriptAndTemplate);
}

LayoutSizes GridLayoutGroup::Measure(int axis)
{
    const int count = static_cast<int>(LaidOutChildren().size());
    const float padding = Padding()->Total(axis);
    if (axis == Axis::Horizontal && _constraint == Constraint::Flexible) {
        // The least width is one column and the preferred one a near square: 10 children ask for 4
        // columns.
        const int squareSide = Math::CeilToInt(std::sqrt(static_cast<float>(count)));
        return {padding + Length(axis, 1), padding + Length(axis, squareSide)};
    }
    const Vector2Int shape = Shape(count);
    const float size = padding + Length(axis, axis == Axis::Horizontal ? shape.x : shape.y);
    return {size, size};
}

void GridLayoutGroup::ApplyLayout(int axis)
{
    const std::vector<RectTransform*> children = LaidOutChildren();
    const int count = static_cast<int>(children.size());
    const Vector2Int shape = Shape(count);
    const bool byRows = _startAxis == StartAxis::Horizontal;
    // An empty grid can have zero columns or rows, and the divisions below need at least 1.
    const int perLine = std::max(byRows ? shape.x : shape.y, 1);
    const bool alongLine = byRows == (axis == Axis::Horizontal);
    // Counts the cells really filled, so that alignment ignores empty ones: 2 children in 4 fixed
    // columns are aligned as 2 cells.
    const int cellsUsed = alongLine ? std::min(count, perLine) : (count - 1) / perLine + 1;
    const float start = StartOffset(axis, Length(axis, cellsUsed));
    for (int i = 0; i < count; ++i) {
        const auto cell = static_cast<float>(alongLine ? i % perLine : i / perLine);
        children[i]->SetInsetAndSize(axis, start + cell * (_cellSize[axis] + _spacing[axis]), _cellSize[axis]);
    }
}

Vector2Int GridLayoutGroup::Shape(int count) const
{
    // Rounds up: 7 children at 3 to a line take 3 lines. Zero needs its own case, as -1 / 3 + 1
    // would give 1.
    const auto linesOf = [count](int perLine) { return count == 0 ? 0 : (count - 1) / perLine + 1; };
    if (_constraint == Constraint::FixedRowCount)
        return {linesOf(_constraintCount), _constraintCount};
    if (_constraint == Constraint::FixedColumnCount)
        return {_constraintCount, linesOf(_constraintCount)};
    // One spacing is added because the last cell has no gap after it: 320 units hold three cells
    // of 100 with gaps of 10.
    const float room = GetRectTransform().Size().x - Padding()->Total(Axis::Horizontal) + _spacing.x + FitTolerance;
    const int columns = std::max(Math::FloorToInt(room / (_cellSize.x + _spacing.x)), 1);
    return {columns, linesOf(columns)};
}

float GridLayoutGroup::Length(int axis, int cells) const
{
    return cells > 0 ? static_cast<float>(cells) * (_cellSize[axis] + _spacing[axis]) - _spacing[axis] : 0;
}

} // namespace Engine
