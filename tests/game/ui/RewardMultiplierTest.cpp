/*
 * Exercises the reward bar, where a cursor sweeps over a gauge of multiplier zones and the zone
 * under it decides how many gems a watched video pays. The fixture lays out a complete bar from a
 * list of zones, with 10 collected gems, and records the amounts passed to the collected event.
 * Tests either start the sweep with OnShowAnimationOver and run frames, or place the cursor at a
 * chosen fraction and let the bar read it. They then compare the caption, the recorded payments
 * and the cursor position, since the amount shown at the tap has to be the amount paid.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "game/foundation/GlobalDate.h"
#include "game/ui/AdvancedRewardMultiplier.h"
#include "game/ui/AdvancedRewardMultiplierGraduation.h"
#include "game/ui/MetaSystemManager.h"
#include "platform/input/Input.h"
#include "platform/loop/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIObjects.h"

using namespace game;
using engine::Vector2;
using ui_testing::MakeData;
using ui_testing::MakeEvent;

namespace {
// Gauge fractions turn into units through this width: 0.5 is 400 units from the start marker, and
// 0.1 is 80.
constexpr float kGaugeWidth = 800.f;

class RewardBar : public ui_testing::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        gems = MakeData<IntScriptableData>("CollectedGems", 10);
        collected = MakeEvent<IntScriptableEvent>("OnRewardMultiplierGemsCollected");
        // Keeps the amounts in order rather than a sum, so that a second payment shows up as a
        // second entry.
        collected->AddOnInvoked(engine::Callback<int>::Lambda(this, 1, [this](int v) { payments.push_back(v); }));
    }
    void TearDown() override {
        collected->RemoveOnInvoked(engine::Callback<int>::Lambda(this, 1, nullptr));
        UiFixture::TearDown();
    }
    engine::Button* MakeButton(const char* name, engine::Transform* parent, Vector2 at) {
        auto* rect = engine::CreateUIObject(name, parent, {0.5f, 0.5f}, {300, 120}, at);
        rect->gameObject()->AddComponent<engine::Image>();
        return rect->gameObject()->AddComponent<engine::Button>();
    }
    // The bar as content lays it out: the gauge's origin on its start marker, one mark per zone.
    AdvancedRewardMultiplier* Build(std::vector<RewardData> zones) {
        auto* root = engine::CreateUIObject("RewardMultiplier", canvas->transform(), {0.5f, 0.5f}, {1000, 600});
        // Inactive until everything below is assigned. The bar wakes at the end of Build with its
        // zones, markers and buttons in place.
        root->gameObject()->SetActive(false);
        auto* bar = root->gameObject()->AddComponent<AdvancedRewardMultiplier>();
        auto* gauge = engine::CreateUIObject("Gauge", root->transform(), {0.5f, 0.5f}, {kGaugeWidth, 60}, {0, 100});
        // With the pivot on the left edge, moving the gauge to -400 makes it span -400 to 400,
        // centred in the bar, and its origin falls on the start marker.
        gauge->pivot = {0.f, 0.5f};
        gauge->SetAnchoredPosition({-kGaugeWidth / 2, 100});
        gauge->gameObject()->AddComponent<engine::Image>();
        bar->gaugeTransform = gauge;
        bar->arrowStart = engine::CreateUIObject("Start", gauge->transform(), {0.f, 0.5f}, {4, 4});
        bar->arrowEnd = engine::CreateUIObject("End", gauge->transform(), {1.f, 0.5f}, {4, 4});
        auto* arrow = engine::CreateUIObject("Arrow", gauge->transform(), {0.f, 0.5f}, {40, 40});
        // The pivot is at the bottom middle, so x is the centre of the 40-unit cursor and y is its
        // lower edge.
        arrow->pivot = {0.5f, 0.f};
        arrow->gameObject()->AddComponent<engine::Image>();
        bar->arrow = arrow;
        // At 1000 units a second the 800-unit gauge takes 0.8 s from one end to the other.
        bar->arrowSpeed = 1000.f;
        bar->arrowCurve = engine::BezierCurve({0, 0}, {0.3f, 40}, {0.7f, 40}, {1, 0});
        bar->multipliersData = std::move(zones);
        // The marks are centred at 100, 300, 500 and 700 units and are 60 wide, so they do not
        // overlap even when one is enlarged by a fifth.
        for (int i = 0; i < 4; ++i) {
            auto* mark = engine::CreateUIObject("Mark", gauge->transform(), {0.f, 0.5f}, {60, 60});
            mark->pivot = {0.5f, 0.5f};
            mark->SetAnchoredPosition({100.f + 200.f * i, 0});
            auto* g = mark->gameObject()->AddComponent<AdvancedRewardMultiplierGraduation>();
            g->rectTransform = mark;
            g->scaleTransform = mark;
            g->text = mark->gameObject()->AddComponent<engine::Text>();
            bar->graduations.push_back(g);
        }
        auto* group = engine::CreateUIObject("CollectGroup", root->transform(), {0.5f, 0.5f}, {400, 140}, {0, -80});
        bar->collectButtonGroup = group->gameObject()->AddComponent<engine::CanvasGroup>();
        bar->rvCollectButton = MakeButton("MultiplierCollectButton", group->transform(), {0, 0});
        auto* label = engine::CreateUIObject<engine::Text>("Caption", bar->rvCollectButton->transform());
        // The authored caption is a format: with 10 gems on a x3 zone the bar is expected to turn
        // it into "+30".
        label->text = "+{0}";
        bar->collectButtonText = label;
        bar->rvCollectButton->onClick.Add(bar, &AdvancedRewardMultiplier::MultiplierCollect);
        bar->skipButton = MakeButton("SkipButton", root->transform(), {0, -240});
        bar->skipButton->onClick.Add(bar, &AdvancedRewardMultiplier::NormalCollect);
        bar->skipButtonText = engine::CreateUIObject<engine::Text>("SkipCaption", bar->skipButton->transform());
        bar->skipButtonText->text = "no thanks";
        bar->collectedGems = gems.get();
        bar->onCollected = collected.get();
        root->gameObject()->SetActive(true);
        Step();
        return bar;
    }
    // The cursor placed at a fraction of the gauge (x only).
    static void PutCursorAt(AdvancedRewardMultiplier* bar, float fraction) {
        engine::Vector3 s = bar->arrowStart->transform()->position(), e = bar->arrowEnd->transform()->position();
        engine::Vector3 p = bar->arrow->transform()->position();
        bar->arrow->transform()->SetPosition({s.x + (e.x - s.x) * fraction, p.y, p.z});
    }
    static std::vector<RewardData> Zones() {
        // x2 at both ends, x3, a gap, then x5 sharing a border with x4.
        return {{false, 2, {{0.f, 0.1f}, {0.9f, 1.f}}},
                {false, 3, {{0.1f, 0.3f}}},
                {false, 5, {{0.45f, 0.55f}}},
                {false, 4, {{0.55f, 0.7f}}}};
    }

    std::unique_ptr<IntScriptableData> gems;
    std::unique_ptr<IntScriptableEvent> collected;
    std::vector<int> payments;
};
}  // namespace

TEST_F(RewardBar, TheCursorLandsExactlyOnEachEndMarkerAndTurnsInTheSameFrame) {
    AdvancedRewardMultiplier* bar = Build(Zones());
    EXPECT_FALSE(bar->arrow->gameObject()->activeSelf()) << "hidden until the bar has appeared";
    bar->OnShowAnimationOver();
    ASSERT_TRUE(bar->arrow->gameObject()->activeSelf());
    const float startX = bar->arrowStart->transform()->position().x, endX = bar->arrowEnd->transform()->position().x;
    EXPECT_FLOAT_EQ(bar->arrow->transform()->position().x, startX);

    int frames = 0;
    // The frame limit ends the loop if the cursor does not turn. A sweep of 0.8 s needs far fewer
    // than 200 frames of this length.
    while (bar->_arrowPing && frames < 200) {
        Step(1, 1.0 / 70.0);  // steps that do not divide the gauge evenly
        ++frames;
    }
    ASSERT_LT(frames, 200);
    // Compared exactly rather than within a tolerance: the cursor has to be set to the marker's
    // own position on the frame it arrives, and any overshoot is dropped.
    EXPECT_EQ(bar->arrow->transform()->position().x, endX) << "placed on the marker, not past it";
    EXPECT_FLOAT_EQ(bar->CursorFraction(), 1.f);
    Step(1, 1.0 / 70.0);
    EXPECT_LT(bar->arrow->transform()->position().x, endX) << "already on its way back";

    while (!bar->_arrowPing && frames < 400) {
        Step(1, 1.0 / 70.0);
        ++frames;
    }
    ASSERT_LT(frames, 400);
    EXPECT_EQ(bar->arrow->transform()->position().x, startX);
    EXPECT_FLOAT_EQ(bar->CursorFraction(), 0.f);
}

TEST_F(RewardBar, TheCursorRidesTheCurveAboveTheGauge) {
    AdvancedRewardMultiplier* bar = Build(Zones());
    bar->OnShowAnimationOver();
    Step(24, 1.0 / 60.0);  // 400 units: the middle of the gauge
    float t = bar->CursorFraction();
    ASSERT_NEAR(t, 0.5f, 0.02f);
    float height = bar->arrow->rect().height;
    EXPECT_NEAR(bar->arrow->anchoredPosition().y, bar->arrowCurve.EvaluateYAtX(t) + height, 1e-3f);
    // The curve has end heights of 0 and control heights of 40. Halfway it gives 0.375 x 40 +
    // 0.375 x 40 = 30, so a lift of more than 20 above the cursor's own height leaves room for a
    // cursor that is not quite central.
    EXPECT_GT(bar->arrow->anchoredPosition().y, height + 20.f) << "the curve lifts it in the middle";
}

TEST_F(RewardBar, ZonesAreFoundInListOrderWithInclusiveEnds) {
    AdvancedRewardMultiplier* bar = Build(Zones());
    // The sweep is not started in this test, so the cursor stays where each row puts it while a
    // frame brings the caption up to date.
    bar->arrow->gameObject()->SetActive(true);
    struct Case {
        float at;
        int multiplier;
    } cases[] = {{0.f, 2},   {0.05f, 2}, {0.1f, 2}, {0.2f, 3}, {0.3f, 3}, {0.38f, 1}, {0.45f, 5},
                 {0.55f, 5}, {0.6f, 4},  {0.7f, 4}, {0.8f, 1}, {0.9f, 2}, {1.f, 2}};
    // The rows include the borders on purpose: 0.1 lies in both x2 and x3 and gives 2, 0.55 lies
    // in both x5 and x4 and gives 5, while 0.38 and 0.8 lie in gaps and give 1.
    for (const Case& c : cases) {
        PutCursorAt(bar, c.at);
        EXPECT_EQ(bar->CurrentMultiplier(), c.multiplier) << "at " << c.at;
        Step();
        EXPECT_EQ(bar->collectButtonText->text, "+" + std::to_string(10 * c.multiplier)) << "at " << c.at;
    }
}

TEST_F(RewardBar, ABestPrizeZoneShowsThePlainAmountAndPaysItWithThePrize) {
    auto zones = Zones();
    // Put at the front so that it wins over the x5 zone, which also covers 0.5. Its own number 9
    // must not be used: the prize takes the place of a multiplier, so 10 gems stay 10.
    zones.insert(zones.begin(), RewardData{true, 9, {{0.4f, 0.6f}}});
    AdvancedRewardMultiplier* bar = Build(zones);
    PutCursorAt(bar, 0.5f);
    EXPECT_TRUE(bar->HasBestPrize());
    EXPECT_EQ(bar->CurrentMultiplier(), 1);
    Step();
    EXPECT_EQ(bar->collectButtonText->text, "+10");

    MyUnlockableAsset prize;
    prize.name = "Prize";
    bar->SetBestPrize(BestPrizeType::Item);
    bar->SetBestPrizeItem(&prize);
    bar->Collect(true);
    EXPECT_EQ(payments, (std::vector<int>{10}));
    EXPECT_TRUE(MetaSystemManager::Instance()->playerMetaData.HasAsset(&prize));
    // Collecting again checks the list of unlocked assets alone: the prize is already there and
    // must not be entered twice.
    bar->Collect(true);
    EXPECT_EQ(MetaSystemManager::Instance()->playerMetaData.unlockedAssets.size(), 1u) << "an asset is added once";
}

TEST_F(RewardBar, TheSkipButtonPaysThePlainAmountOnceAndTheVideoButtonIsGone) {
    GlobalDate::channel = "vivo";
    currentLevel->SetValue(4);  // a level where the channel allows plaques
    AdvancedRewardMultiplier* bar = Build(Zones());
    // The skip button keeps its plain caption here, and the payment is still the 10 collected
    // gems.
    bar->showGemsOnSkipButton = false;
    bar->OnShowAnimationOver();
    Step(10);
    Tap(bar->skipButton.get());
    EXPECT_EQ(payments, (std::vector<int>{10}));
    EXPECT_FALSE(bar->skipButton->gameObject()->activeInHierarchy());
    EXPECT_FALSE(bar->collectButtonGroup->gameObject()->activeInHierarchy());
    EXPECT_EQ(ShowingAd(), "level_win") << "the plaque of a plain collect outside oppo";
    // Neither tap may reach a button that has gone. Making videos finish at once afterwards gives
    // a video started by mistake the chance to pay, which would add a second entry.
    Tap(bar->rvCollectButton.get());
    Tap(bar->skipButton.get());
    VideosWatchedAtOnce();
    Step(5);
    EXPECT_EQ(payments.size(), 1u);
}

TEST_F(RewardBar, TheVideoPausesTheGameAndTheCursorThenPaysWhatTheButtonShowedAtTheTap) {
    AdvancedRewardMultiplier* bar = Build(Zones());
    bar->OnShowAnimationOver();
    Run(0.35);  // somewhere along the sweep
    bridge->SetVideoSeconds(0.5);
    bridge->SetCloseButtonAfter(10);
    // Press and release are fed separately instead of through Tap, so that the cursor can be
    // watched while the finger is still down.
    const engine::Vector2 at = bar->rvCollectButton->GetComponent<engine::RectTransform>()->screenRect().center();
    engine::Input::FeedPointerDown(at);
    Step();
    const std::string shown = bar->collectButtonText->text;
    const float x = bar->arrow->transform()->position().x;
    Run(0.2);
    EXPECT_EQ(bar->arrow->transform()->position().x, x) << "the finger on the button holds the cursor";
    engine::Input::FeedPointerUp(at);
    Step();
    const double gameTime = engine::Time::time();
    // The video lasts 0.5 s, so 0.4 s is still inside it. The further 0.3 s below carries the run
    // past its end, and the payment arrives there.
    Run(0.4);
    EXPECT_TRUE(payments.empty()) << "nothing before the video ends";
    EXPECT_EQ(engine::Time::time(), gameTime) << "the game is paused under the video";
    EXPECT_EQ(bar->arrow->transform()->position().x, x) << "the cursor stands still under the video";
    EXPECT_EQ(bar->collectButtonText->text, shown);
    Run(0.3);
    ASSERT_EQ(payments.size(), 1u);
    // Rebuilds the caption from the payment, so the test holds for whichever zone the sweep had
    // reached.
    EXPECT_EQ("+" + std::to_string(payments[0]), shown) << "paid what the button showed at the tap";
    EXPECT_FALSE(bar->_animateArrow);
    Step(5);
    EXPECT_EQ(bar->arrow->transform()->position().x, x) << "the sweep stops with the collect";
    Tap(bar->skipButton.get());
    EXPECT_EQ(payments.size(), 1u) << "both buttons went with the first collect";
}

TEST_F(RewardBar, EveryZonePaysItsMultiplierWhenTappedEvenIfTheCursorMovedOnBeforeTheVideoEnded) {
    struct Case {
        float at;  // cursor fraction at the tap
        int paid;  // gems paid for 10 collected
    };
    // Each zone and range of Zones(), a shared border (the first listed wins) and the gap.
    const Case cases[] = {{0.05f, 20}, {0.95f, 20}, {0.2f, 30}, {0.5f, 50}, {0.6f, 40},
                          {0.55f, 50}, {0.1f, 20},  {0.4f, 10}, {1.0f, 20}, {0.0f, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at);
        // The handler keeps adding to one list, so it is emptied for each row to make the size
        // check count that row alone.
        payments.clear();
        AdvancedRewardMultiplier* bar = Build(Zones());
        bar->OnShowAnimationOver();
        bar->_animateArrow = false;  // hold the cursor where the case puts it
        PutCursorAt(bar, c.at);
        Step();
        EXPECT_EQ(bar->collectButtonText->text, "+" + std::to_string(c.paid));
        bridge->SetVideoSeconds(0.2);
        Tap(bar->rvCollectButton.get());
        // Wherever the cursor is when the answer comes, the tap decided.
        PutCursorAt(bar, c.at < 0.5f ? 0.62f : 0.2f);
        // The cursor was moved to 0.62, which would pay 40, or to 0.2, which would pay 30. No row
        // moved to either place expects that amount, so paying by the later position would fail in
        // every row.
        Run(0.4);
        ASSERT_EQ(payments.size(), 1u);
        EXPECT_EQ(payments[0], c.paid);
        engine::Object::Destroy(bar->gameObject());
        Step();
    }
}

TEST_F(RewardBar, AVideoClosedEarlyPaysNothingAndKeepsTheOffer) {
    AdvancedRewardMultiplier* bar = Build(Zones());
    bar->OnShowAnimationOver();
    bridge->SetVideoEnding(engine::VideoEnding::Close);
    // The video is closed after 0.1 s, and the run of 0.5 s goes well beyond that. An empty
    // payment list is then the final answer and not one still pending.
    bridge->SetCloseButtonAfter(0.1);
    Tap(bar->rvCollectButton.get());
    Run(0.5);
    EXPECT_TRUE(payments.empty());
    EXPECT_TRUE(bar->rvCollectButton->gameObject()->activeInHierarchy());
    EXPECT_TRUE(bar->_animateArrow);
    const float x = bar->arrow->transform()->position().x;
    Step(3);
    EXPECT_NE(bar->arrow->transform()->position().x, x) << "the cursor sweeps again once the video is gone";
}

TEST_F(RewardBar, AMarkTouchedByTheCursorsEdgeIsHovered) {
    AdvancedRewardMultiplier* bar = Build(Zones());
    bar->arrow->gameObject()->SetActive(true);
    AdvancedRewardMultiplierGraduation* mark = bar->graduations[0].get();  // spans 70..130
    auto place = [&](float x) {
        engine::Vector3 p = bar->arrow->transform()->position();
        float gaugeLeft = bar->arrowStart->transform()->position().x;
        bar->arrow->transform()->SetPosition({gaugeLeft + x, p.y, p.z});
        // A height of 0 puts the cursor across the middle of the gauge, where it overlaps the
        // marks vertically. The distance along x alone then decides whether they touch.
        bar->arrow->SetAnchoredPosition({bar->arrow->anchoredPosition().x, 0});
        Step();
    };
    place(200.f);
    EXPECT_FALSE(mark->IsHovered());
    place(150.f);  // cursor box 130..170: edges touch
    EXPECT_TRUE(mark->IsHovered());
    // Gives the mark time to finish growing, because the next two placements are worked out for
    // its full size.
    Run(0.3);
    EXPECT_NEAR(mark->scaleTransform->transform()->localScale().x, mark->hoveredScale, 1e-4f);
    EXPECT_EQ(mark->text->color, mark->hoverColor);
    place(156.f);  // grown to 1.2 x 60 = 72 wide: 64..136 against 136..176
    EXPECT_TRUE(mark->IsHovered()) << "the grown mark still touches";
    // The cursor now spans 136.5 to 176.5 and the grown mark still ends at 136. A gap of half a
    // unit is enough to end the hover.
    place(156.5f);
    EXPECT_FALSE(mark->IsHovered());
    bar->arrow->gameObject()->SetActive(false);
    // The cursor is taken from the mark itself as well as hidden, and the mark has to cope with a
    // null one on its next update.
    mark->SetArrow(nullptr);
    Step();
    EXPECT_FALSE(mark->IsHovered()) << "no cursor, no hover";
}

TEST_F(RewardBar, EveryFourthLevelCanShowIt) {
    AdvancedRewardMultiplier* bar = Build(Zones());
    EXPECT_FALSE(bar->CanShow()) << "no level value";
    auto level = MakeData<IntScriptableData>("Level", 0);
    bar->currentLevel = level.get();
    // Levels count from 0, so 3 and 7 are the fourth and the eighth. The value -1 is tried because
    // -1 + 1 = 0 also divides by four, and yet it must not show the bar.
    for (int v : {-1, 0, 1, 2, 3, 4, 7, 8}) {
        level->SetValue(v);
        EXPECT_EQ(bar->CanShow(), v == 3 || v == 7) << v;
    }
}
