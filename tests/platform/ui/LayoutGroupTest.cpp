/*
 * Checks how row, column and grid layout groups place the children of one panel, by comparing
 * screen rectangles with sums done by hand. Each test adds a group to the panel, creates the
 * children, runs UISystem::UpdateLayout() and then reads screenRect(). After every change of
 * settings the layout pass has to run again before the rectangles are read. Screen y grows upward,
 * so going down a column or to the next row subtracts from 1160.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UIFixture.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/VerticalLayoutGroup.h"

using namespace engine;
using testing_support::UIFixture;

namespace {

class LayoutGroups : public UIFixture {
protected:
    // A 1000 x 400 panel whose top-left corner is at screen (40, 1160).
    void SetUp() override {
        UIFixture::SetUp();
        // The panel is centred on (540, 960): 540 - 1000 / 2 = 40 and 960 + 400 / 2 = 1160.
        panel = CreateUIObject("Panel", root(), {0.5f, 0.5f}, {1000, 400}, {0, 0});
    }
    // The order of creation is the order the groups lay the items out in. The size is a starting
    // value that a group may replace, as the grid does.
    std::vector<RectTransform*> Children(int n, Vector2 size) {
        std::vector<RectTransform*> out;
        for (int i = 0; i < n; ++i) {
            RectTransform* c = CreateUIObject("Item", panel->transform());
            c->sizeDelta = size;
            out.push_back(c);
        }
        return out;
    }
    RectTransform* panel = nullptr;
};

TEST_F(LayoutGroups, HorizontalRowWithPaddingSpacingAndAlignment) {
    auto* row = panel->gameObject()->AddComponent<HorizontalLayoutGroup>();
    // 10 at the left and right and 20 at the top and bottom leave 980 x 360 for the children.
    row->padding = {10, 10, 20, 20};
    row->spacing = 15;
    auto items = Children(3, {100, 50});
    UISystem::UpdateLayout();
    for (int i = 0; i < 3; ++i) {
        Rect r = items[i]->screenRect();
        EXPECT_NEAR(r.x, 40 + 10 + 115 * i, 0.01f);
        EXPECT_NEAR(r.yMax(), 1160 - 20, 0.01f);
        EXPECT_NEAR(r.width, 100, 0.01f);
    }
    // Centred block, middle row; an ignored child stays where it is.
    row->childAlignment = TextAnchor::MiddleCenter;
    items[1]->gameObject()->AddComponent<LayoutElement>()->ignoreLayout = true;
    UISystem::UpdateLayout();
    // The ignored child takes neither width nor spacing, so the block is 215 wide and starts (980
    // - 215) / 2 = 382.5 into the padded area.
    float block = 100 + 15 + 100;
    EXPECT_NEAR(items[0]->screenRect().x, 40 + 10 + (980 - block) / 2, 0.01f);
    EXPECT_NEAR(items[2]->screenRect().x, 40 + 10 + (980 - block) / 2 + 115, 0.01f);
    EXPECT_NEAR(items[0]->screenRect().center().y, 960, 0.01f);
    // Controlled and expanded: the children share the width.
    items[1]->GetComponent<LayoutElement>()->ignoreLayout = false;
    row->childControlWidth = row->childForceExpandWidth = true;
    row->childControlHeight = row->childForceExpandHeight = true;
    UISystem::UpdateLayout();
    // Two gaps of 15 come off the 980 first, which leaves about 316.67 per child.
    float each = (980 - 30) / 3.f;
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(items[i]->screenRect().width, each, 0.01f);
        EXPECT_NEAR(items[i]->screenRect().height, 360, 0.01f);
    }
}

TEST_F(LayoutGroups, VerticalColumnUsesPreferredSizes) {
    auto* column = panel->gameObject()->AddComponent<VerticalLayoutGroup>();
    column->spacing = 10;
    column->childControlHeight = true;
    auto items = Children(2, {200, 50});
    items[0]->gameObject()->AddComponent<LayoutElement>()->preferredHeight = 120;
    UISystem::UpdateLayout();
    EXPECT_NEAR(items[0]->screenRect().height, 120, 0.01f);
    EXPECT_NEAR(items[0]->screenRect().yMax(), 1160, 0.01f);
    // The first child's 120 plus the spacing of 10 puts this top edge 130 lower.
    EXPECT_NEAR(items[1]->screenRect().yMax(), 1160 - 130, 0.01f);
    EXPECT_NEAR(items[1]->screenRect().height, 50, 0.01f) << "no preference: its own height";
    column->reverseArrangement = true;
    UISystem::UpdateLayout();
    EXPECT_NEAR(items[1]->screenRect().yMax(), 1160, 0.01f);
}

TEST_F(LayoutGroups, GridFillsRowsFromTheStartCorner) {
    auto* grid = panel->gameObject()->AddComponent<GridLayoutGroup>();
    grid->cellSize = {200, 100};
    grid->spacing = {20, 10};
    auto items = Children(7, {10, 10});
    int cols = 0, rows = 0;
    // The last column needs no gap after it, hence the extra 20 in the sum: 1020 / 220 is 4.6,
    // rounded down to 4. Seven items in fours then need two rows.
    grid->GridSize(7, cols, rows);
    EXPECT_EQ(cols, 4);  // (1000 + 20) / 220
    EXPECT_EQ(rows, 2);
    UISystem::UpdateLayout();
    Rect fifth = items[4]->screenRect();
    EXPECT_NEAR(fifth.x, 40, 0.01f);
    EXPECT_NEAR(fifth.yMax(), 1160 - 110, 0.01f);
    EXPECT_NEAR(fifth.width, 200, 0.01f);
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 3;
    grid->startCorner = GridLayoutGroup::Corner::UpperRight;
    UISystem::UpdateLayout();
    // Filling starts at the right end of the three columns, not at the panel's right edge: the
    // block itself stays at the left, so the first item sits two steps of 220 along.
    EXPECT_NEAR(items[0]->screenRect().x, 40 + 2 * 220, 0.01f);
    EXPECT_NEAR(items[3]->screenRect().yMax(), 1160 - 110, 0.01f);
}

}  // namespace
