/*
 * Drives the pager, slider, toggles and input field with pointer, text and key input, and checks
 * both their state and the callbacks they raise. Controls react when a frame runs, so fed input is
 * followed by a Step before anything is checked. Positions are screen pixels with y growing
 * upwards on a 1080 x 1920 screen, so a control centred on the root has its middle at (540, 960).
 * Most tests go on using the same control, so the recorded callbacks add up from one stage to the
 * next.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UIFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/HorizontalPager.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"

using namespace engine;
using testing_support::UIFixture;

namespace {

class Controls : public UIFixture {};

// Lays three pages in a viewport and records each page index the pager reports.
class Pager : public Controls {
protected:
    void SetUp() override {
        Controls::SetUp();
        // A 1000 x 800 viewport centred on the screen, three pages.
        Image* viewport = CreateUIObject<Image>("Pages", root(), {0.5f, 0.5f}, {1000, 800});
        // Fully transparent, so it is not drawn, yet it is the only graphic in the page area for
        // the drags to land on.
        viewport->color.a = 0;
        viewport->gameObject()->AddComponent<RectMask2D>();
        RectTransform* content = CreateUIObject("Content", viewport->transform());
        pager = viewport->gameObject()->AddComponent<HorizontalPager>();
        pager->content = content;
        pager->spacing = 40;
        for (int i = 0; i < 3; ++i) pages.push_back(CreateUIObject("Page", content->transform())->gameObject());
        // The pages were added after the pager got its content, so it has to collect and place
        // them now. The listener is attached afterwards, so the record holds only what the tests
        // themselves cause.
        pager->Rebuild();
        pager->onPageChanged.AddListener([this](int p) { changes.push_back(p); });
    }
    HorizontalPager* pager = nullptr;
    std::vector<GameObject*> pages;
    std::vector<int> changes;
};

TEST_F(Pager, PagesLieSideBySideTheSizeOfTheViewport) {
    EXPECT_EQ(pager->pageCount(), 3);
    for (int i = 0; i < 3; ++i) {
        Rect r = pages[i]->GetComponent<RectTransform>()->screenRect();
        // The viewport's left edge is at 540 - 500 = 40, and a page plus its spacing is 1000 + 40
        // = 1040 pixels.
        EXPECT_NEAR(r.x, 40 + 1040 * i, 0.01f);
        EXPECT_NEAR(r.width, 1000, 0.01f);
        EXPECT_NEAR(r.height, 800, 0.01f);
    }
}

TEST_F(Pager, SnapsToTheNearestPageOnReleaseAndReportsChanges) {
    // A slow drag of 30% of a page springs back.
    Drag({800, 960}, {800 - 312, 960}, 30);
    // Half a second is enough for the snap to finish, so the offset can be compared with its
    // resting value.
    Run(0.5);
    EXPECT_EQ(pager->currentPage(), 0);
    EXPECT_NEAR(pager->contentOffset(), 0, 0.01f);
    EXPECT_TRUE(changes.empty());
    // A slow drag of 60% moves on to the next page, once the snap has run.
    Drag({800, 960}, {800 - 624, 960}, 30);
    // 624 of 1040 pixels is 60%. The page index changes at the release, while the content is still
    // on its way there.
    EXPECT_EQ(pager->currentPage(), 1);
    EXPECT_TRUE(pager->isMoving());
    Run(0.5);
    EXPECT_FALSE(pager->isMoving());
    EXPECT_NEAR(pager->contentOffset(), -1040, 0.01f);
    EXPECT_NEAR(pages[1]->GetComponent<RectTransform>()->screenRect().x, 40, 0.01f);
    // A quick short flick to the right goes back a page.
    Drag({300, 960}, {400, 960}, 2);
    // The flick covers only 100 pixels, about 10% of a page and less than the 30% that sprang back
    // above, so here the speed decides.
    Run(0.5);
    EXPECT_EQ(pager->currentPage(), 0);
    EXPECT_EQ(changes, (std::vector<int>{1, 0}));
    // Dragging past the last page stops at the last page.
    Drag({1000, 960}, {0, 960}, 20);
    // Each drag covers 1000 of 1040 pixels, enough for one page. Two lead from page 0 to page 2,
    // and the third has nowhere left to go.
    Drag({1000, 960}, {0, 960}, 20);
    Drag({1000, 960}, {0, 960}, 20);
    Run(0.5);
    EXPECT_EQ(pager->currentPage(), 2);
}

TEST_F(Pager, DraggingFromAButtonOnAPageScrollsInsteadOfClicking) {
    int clicks = 0;
    Image* item = CreateUIObject<Image>("Item", pages[0]->transform(), {0.5f, 0.5f}, {300, 300});
    item->gameObject()->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    // The press lands on the button in the middle of page 0, and 700 of 1040 pixels is past half a
    // page.
    Drag({540, 960}, {540 - 700, 960}, 20);
    Run(0.5);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(pager->currentPage(), 1);
    // Jumping without animation puts the item back under (540, 960) at once, so the tap can follow
    // directly.
    pager->GoToPage(0, false);
    Tap({540, 960});
    EXPECT_EQ(clicks, 1) << "a plain tap still clicks";
}

TEST_F(Pager, GoToPageAndRebuild) {
    pager->GoToPage(2, false);
    EXPECT_NEAR(pager->contentOffset(), -2080, 0.01f);
    // 7 is clamped to the last page, 2, which is already current, so no second entry is recorded.
    pager->GoToPage(7, true);  // clamped: already there, no change
    EXPECT_EQ(changes, (std::vector<int>{2}));
    // Fewer pages: the current page is clamped and reported.
    pages[2]->SetActive(false);
    // The inactive page is left out of the count. Page 2 no longer exists, so the current page
    // drops to 1 and that counts as a change.
    pager->Rebuild();
    EXPECT_EQ(pager->pageCount(), 2);
    EXPECT_EQ(pager->currentPage(), 1);
    EXPECT_EQ(changes, (std::vector<int>{2, 1}));
    // An explicit page list.
    pager->SetPages({pages[0]});
    EXPECT_EQ(pager->pageCount(), 1);
    EXPECT_EQ(pager->currentPage(), 0);
}

TEST_F(Controls, SliderValueFollowsThePointer) {
    // A 800-wide slider with a fill area and a fill stretched by the value.
    Image* bg = CreateUIObject<Image>("Gauge", root(), {0.5f, 0.5f}, {800, 60});
    Slider* slider = bg->gameObject()->AddComponent<Slider>();
    RectTransform* area = CreateUIObject("Fill Area", bg->transform());
    area->StretchToParent();
    RectTransform* fill = CreateUIObject("Fill", area->transform());
    // A zero sizeDelta adds nothing to the span the slider gives the fill, so at 0.75 the fill is
    // exactly 600 of 800 wide.
    fill->sizeDelta = {0, 0};
    slider->fillRect = fill;
    RectTransform* handle = CreateUIObject("Handle", area->transform(), {0.5f, 0.5f}, {40, 80});
    slider->handleRect = handle;
    std::vector<float> values;
    slider->onValueChanged.AddListener([&](float v) { values.push_back(v); });
    // Press at a quarter, drag to three quarters: the value follows from the first pixel.
    Input::FeedPointerDown({140 + 200, 960});
    Step();
    // The slider's left edge is at 540 - 400 = 140, so 200 pixels further in is 200 / 800 = 0.25.
    EXPECT_NEAR(slider->value(), 0.25f, 1e-4f);
    Input::FeedPointerMove({140 + 600, 960});
    Step();
    EXPECT_NEAR(slider->value(), 0.75f, 1e-4f);
    Rect f = fill->screenRect();
    EXPECT_NEAR(f.x, 140, 0.01f);
    EXPECT_NEAR(f.width, 600, 0.01f);
    EXPECT_NEAR(handle->screenRect().center().x, 140 + 600, 0.01f) << "the handle stands at the value";
    EXPECT_NEAR(handle->screenRect().width, 40, 0.01f);
    // Past the end clamps.
    Input::FeedPointerMove({2000, 960});
    Step();
    Input::FeedPointerUp({2000, 960});
    Step();
    EXPECT_FLOAT_EQ(slider->value(), 1.f);
    // One call each for 0.25, 0.75 and 1; the release at the same place adds none.
    ASSERT_EQ(values.size(), 3u);

    // Whole numbers in a range.
    slider->minValue = 0;
    slider->maxValue = 10;
    slider->wholeNumbers = true;
    // 290 / 800 * 10 = 3.625, which rounds to 4.
    Tap({140 + 290, 960});
    EXPECT_FLOAT_EQ(slider->value(), 4.f);
    // Not interactable: the pointer does not change it, code still does.
    slider->interactable = false;
    Tap({140 + 700, 960});
    EXPECT_FLOAT_EQ(slider->value(), 4.f);
    slider->SetValueWithoutNotify(20);
    EXPECT_FLOAT_EQ(slider->value(), 10.f);
    // Only the tap that gave 4 was added: the blocked tap changed nothing, and the value set from
    // code was clamped to 10 silently.
    EXPECT_EQ(values.size(), 4u);
}

TEST_F(Controls, TogglesInAGroupAreExclusive) {
    ToggleGroup* group = CreateUIObject<ToggleGroup>("Tabs", root());
    std::vector<Toggle*> tabs;
    std::vector<int> turnedOn;
    for (int i = 0; i < 3; ++i) {
        // The tabs are centred at x = 240, 540 and 840.
        Image* img = CreateUIObject<Image>("Tab", group->transform(), {0.5f, 0.5f}, {200, 100}, {-300.f + 300 * i, 0});
        Toggle* t = img->gameObject()->AddComponent<Toggle>();
        Image* check = CreateUIObject<Image>("Check", img->transform());
        // The check mark lies over its tab, so it is kept out of pointer hits and the tap reaches
        // the tab's own image.
        check->raycastTarget = false;
        t->graphic = check;
        // A new toggle starts on, as the lone one at the end of this test shows, so the other two
        // have to be switched off before they join the group.
        t->SetIsOnWithoutNotify(i == 0);
        t->SetGroup(group);
        // The index is captured by value because it changes with the loop. Only switching on is
        // recorded, so tab 0 going off leaves no entry.
        t->onValueChanged.AddListener([&turnedOn, i](bool on) {
            if (on) turnedOn.push_back(i);
        });
        tabs.push_back(t);
    }
    Step();
    Tap({840, 960});  // third tab
    EXPECT_FALSE(tabs[0]->isOn());
    EXPECT_TRUE(tabs[2]->isOn());
    EXPECT_FALSE(tabs[0]->graphic->enabled());
    EXPECT_TRUE(tabs[2]->graphic->enabled());
    // Tapping the tab that is on keeps it on when the group needs one on.
    Tap({840, 960});
    EXPECT_TRUE(tabs[2]->isOn());
    EXPECT_EQ(turnedOn, (std::vector<int>{2}));
    group->allowSwitchOff = true;
    Tap({840, 960});
    EXPECT_FALSE(group->AnyTogglesOn());
    // A lone toggle flips.
    Image* img = CreateUIObject<Image>("Sound", root(), {0.5f, 0.5f}, {100, 100}, {0, 500});
    Toggle* sound = img->gameObject()->AddComponent<Toggle>();
    // An offset of 500 above the centre puts the toggle at y = 960 + 500 = 1460.
    Tap({540, 1460});
    EXPECT_FALSE(sound->isOn());
}

TEST_F(Controls, InputFieldTakesTypedTextAndEndsEditing) {
    Image* box = CreateUIObject<Image>("Name", root(), {0.5f, 0.5f}, {600, 100});
    InputField* field = box->gameObject()->AddComponent<InputField>();
    Text* label = CreateUIObject<Text>("Text", box->transform());
    label->rectTransform()->StretchToParent();
    label->raycastTarget = false;
    Text* hint = CreateUIObject<Text>("Placeholder", box->transform());
    hint->text = "Your name";
    hint->raycastTarget = false;
    field->textComponent = label;
    field->placeholder = hint;
    field->characterLimit = 6;
    std::vector<std::string> ended;
    field->onEndEdit.AddListener([&](std::string s) { ended.push_back(s); });
    Step();

    Input::FeedText("ignored");  // not focused yet
    Step();
    EXPECT_EQ(field->text(), "");
    Tap({540, 960});
    ASSERT_TRUE(field->isFocused());
    EXPECT_EQ(InputField::focusedField(), field);
    ASSERT_NE(field->caret(), nullptr);
    Input::FeedText("Gé怪");
    Step();
    EXPECT_EQ(label->text, "Gé怪");
    EXPECT_FALSE(hint->enabled());
    // The key goes down for one frame and is let go after it, which makes one deletion. It removes
    // the whole last character, which is three bytes in UTF-8.
    Input::FeedKey(KeyCode::Backspace, true);
    Step();
    Input::FeedKey(KeyCode::Backspace, false);
    EXPECT_EQ(field->text(), "Gé");
    Input::FeedText("zilla!!");  // limit of 6 code points
    Step();
    // "Gé" is 2 code points, so 4 more fit: "zill" stays and "a!!" is dropped.
    EXPECT_EQ(field->text(), "Gézill");
    Input::FeedKey(KeyCode::Return, true);
    Step();
    Input::FeedKey(KeyCode::Return, false);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"Gézill"}));
    // Editing again, then a press elsewhere ends it too.
    Tap({540, 960});
    EXPECT_TRUE(field->isFocused());
    // The box covers y from 910 to 1010, so this press is outside it. Ending is reported again
    // even though the text did not change.
    Tap({540, 300});
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended.size(), 2u);
}

}  // namespace
