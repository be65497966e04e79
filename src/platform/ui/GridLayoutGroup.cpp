/*
 * Places children in equal cells. GridSize settles the column and row counts from the child count,
 * the constraint and, in flexible mode, the group's own size; ArrangeChildren then aligns the grid
 * as one block and turns each child's index into a cell.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace engine {

void GridLayoutGroup::GridSize(int n, int& columns, int& rows) const {
    n = std::max(n, 1);
    int count = std::max(constraintCount, 1);
    if (constraint == Constraint::FixedColumnCount) {
        columns = count;
        // Integer division rounded up: 7 children in 3 columns need (7 + 2) / 3 = 3 rows.
        rows = (n + columns - 1) / columns;
    } else if (constraint == Constraint::FixedRowCount) {
        rows = count;
        columns = (n + rows - 1) / rows;
    } else {
        RectTransform* self = GetComponent<RectTransform>();
        Vector2 size = self ? self->rect().size() : Vector2(0);
        if (startAxis == Axis::Horizontal) {
            float width = size.x - padding.horizontal();
            // k cells have only k - 1 gaps, so one extra spacing is added before dividing: width
            // 320 with cells of 100 and gaps of 10 gives 330 / 110 = 3. The small term keeps float
            // error from losing a column that just fits.
            columns = std::max(1, static_cast<int>(std::floor((width + spacing.x + 1e-3f) / (cellSize.x + spacing.x))));
            // Without this cap, a wide group would count empty columns in the block that gets
            // aligned.
            columns = std::min(columns, n);
            rows = (n + columns - 1) / columns;
        } else {
            float height = size.y - padding.vertical();
            rows = std::max(1, static_cast<int>(std::floor((height + spacing.y + 1e-3f) / (cellSize.y + spacing.y))));
            rows = std::min(rows, n);
            columns = (n + rows - 1) / rows;
        }
    }
}

void GridLayoutGroup::ArrangeChildren() {
    RectTransform* self = GetComponent<RectTransform>();
    if (!self) return;
    std::vector<RectTransform*> children = LayoutChildren();
    if (children.empty()) return;
    int n = static_cast<int>(children.size()), columns = 1, rows = 1;
    GridSize(n, columns, rows);
    Vector2 size = self->rect().size();
    Vector2 inner(size.x - padding.horizontal(), size.y - padding.vertical());
    // A fixed count is used in full here, even when there are fewer children than columns.
    float usedW = columns * cellSize.x + (columns - 1) * spacing.x;
    float usedH = rows * cellSize.y + (rows - 1) * spacing.y;
    float x0 = padding.left + AlignmentOffset(0, inner.x, usedW);
    float y0 = padding.top + AlignmentOffset(1, inner.y, usedH);
    bool fromRight = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
    bool fromBottom = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;
    for (int i = 0; i < n; ++i) {
        // With 3 columns filled row by row, child 4 lands in column 1, row 1.
        int col = startAxis == Axis::Horizontal ? i % columns : i / rows;
        int row = startAxis == Axis::Horizontal ? i / columns : i % rows;
        // Mirrors the cell inside the grid: with 3 columns, column 0 becomes 2. The fill order
        // stays the same.
        if (fromRight) col = columns - 1 - col;
        if (fromBottom) row = rows - 1 - row;
        SetChildAlongAxis(children[static_cast<size_t>(i)], 0, x0 + col * (cellSize.x + spacing.x), cellSize.x, true);
        SetChildAlongAxis(children[static_cast<size_t>(i)], 1, y0 + row * (cellSize.y + spacing.y), cellSize.y, true);
    }
}

}  // namespace engine
