#pragma once
// Children in a grid of equal cells (each child is sized to `cellSize`), filled row by row
// (or column by column) from a start corner; the number of columns follows the width, or is
// fixed by a column or row count. The whole grid is placed by the child alignment.
#include "platform/ui/LayoutGroup.h"

namespace engine {

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    const char* TypeName() const override { return "GridLayoutGroup"; }

    Vector2 cellSize{100.f, 100.f};
    Vector2 spacing{0.f, 0.f};
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void ArrangeChildren() override;
    // Columns and rows the grid would use for `childCount` children.
    void GridSize(int childCount, int& columns, int& rows) const;
};

}  // namespace engine
