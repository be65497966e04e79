/*
 * Drives integer labels through their bound data and checks the text they show, then checks a
 * button that cycles through names. The fixture owns one integer starting at 12 and one duration
 * of 1 second; labels keep raw pointers to them, so a single SetValue reaches the labels bound to
 * it. Plain labels are read straight after a change, with no frame in between, while animated ones
 * need Step or Run before their text moves.
 */
#include <gtest/gtest.h>

#include "game/meta/CurrencyManager.h"
#include "game/persistence/SaveData.h"
#include "game/ui/ChangeButtonText.h"
#include "game/ui/IntDataText.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/UIObjects.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

using namespace game;

namespace {
// The counter lives as long as the process, so values made by different tests never share a name:
// the first calls give Gems1, then SendDuration2.
std::string Unique(const std::string& base) {
    static int n = 0;
    return base + std::to_string(++n);
}

template <class D>
std::unique_ptr<D> MakeValue(const std::string& name, typename D::ValueType v) {
    // Name and starting value are written before Enable, so whatever Enable does already sees
    // both.
    auto d = std::make_unique<D>();
    d->name = Unique(name);
    d->m_editorValue = v;
    d->Enable();
    return d;
}

class DataTexts : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        canvas = engine::CreateCanvas();
        value = MakeValue<IntScriptableData>("Gems", 12);
        duration = MakeValue<FloatScriptableData>("SendDuration", 1.f);
    }
    // A label with an authored text, its binding set up before it is created, as content does.
    IntDataText* Label(const std::string& authored, IntScriptableData* bound, int offset = 0, bool animate = false) {
        auto* rect = engine::CreateUIObject("label", canvas->transform());
        // The object stays inactive while text, data and offset are filled in. Activating it last
        // means the component comes alive with its format and binding complete; activated earlier,
        // it would start on half-set fields.
        rect->gameObject()->SetActive(false);
        rect->gameObject()->AddComponent<engine::Text>()->text = authored;
        auto* label = rect->gameObject()->AddComponent<IntDataText>();
        label->data = bound;
        label->offset = offset;
        label->animate = animate;
        label->animateDuration = duration.get();
        rect->gameObject()->SetActive(true);
        return label;
    }
    static std::string Shown(IntDataText* label) { return label->Text->text; }
    static int ShownNumber(IntDataText* label) { return std::stoi(Shown(label)); }

    engine::Canvas* canvas = nullptr;
    // Both values are freed with the fixture object, which happens after TearDown, so the pointers
    // held by labels stay valid through the teardown.
    std::unique_ptr<IntScriptableData> value;
    std::unique_ptr<FloatScriptableData> duration;
};
}  // namespace

TEST_F(DataTexts, TheAuthoredTextIsTheFormat) {
    // With the value at 12, an offset of 1 turns "{0} gems" into "13 gems". No frame runs between
    // creation and check, so the text has to be filled in on activation.
    struct Case {
        const char* authored;
        int offset;
        const char* shown;
    } cases[] = {{"{0}", 0, "12"}, {"{0} gems", 0, "12 gems"}, {"{0} gems", 1, "13 gems"}, {"第{0}关", 1, "第13关"}};
    for (const Case& k : cases) {
        IntDataText* label = Label(k.authored, value.get(), k.offset);
        EXPECT_EQ(label->Format, k.authored);
        EXPECT_EQ(Shown(label), k.shown) << k.authored << " offset " << k.offset;
        value->SetValue(40);
        EXPECT_EQ(label->CurrentValue, 40 + k.offset);
        // Back to 12 because the cases share one value; the next label would otherwise start from
        // 40.
        value->SetValue(12);
    }
}

TEST_F(DataTexts, AChangeBeforeTheStartIsShownAtOnceEvenWhenAnimated) {
    IntDataText* label = Label("{0}", value.get(), 0, true);
    // No frame has run yet, so the label has not started and jumps to 300 although it is animated.
    value->SetValue(300);
    EXPECT_EQ(Shown(label), "300");
    Step();
    EXPECT_TRUE(label->HasStarted);
    value->SetValue(400);
    EXPECT_EQ(Shown(label), "300") << "after the start a change counts";
    // A little longer than the 1 second duration, so the count is over whatever the last frame's
    // share was.
    Run(1.1);
    EXPECT_EQ(Shown(label), "400");
    EXPECT_FALSE(label->Tw.tween) << "the finished tween is forgotten";
}

TEST_F(DataTexts, ASecondChangeCountsOnFromTheValueShownAtThatMoment) {
    value->SetValue(0);
    IntDataText* label = Label("{0}", value.get(), 0, true);
    Step();
    value->SetValue(100);
    // Half of the 1 second count. The checks only ask for a number strictly between 0 and 100, so
    // they do not depend on the exact curve.
    Run(0.5);
    const int midway = ShownNumber(label);
    EXPECT_GT(midway, 0);
    EXPECT_LT(midway, 100);
    // If midway was 50, the next number must lie in 20 to 50. A first count still running would
    // push it above 50, and a restart from 100 would too.
    value->SetValue(20);
    Step();
    const int next = ShownNumber(label);
    EXPECT_LE(next, midway) << "the first count stopped; the second starts where it was";
    EXPECT_GE(next, 20);
    Run(1.1);
    EXPECT_EQ(Shown(label), "20");
}

TEST_F(DataTexts, WithAnOffsetTheCountEndsOnTheValuePlusTheOffset) {
    IntDataText* label = Label("{0}", value.get(), 1, true);
    Step();
    EXPECT_EQ(Shown(label), "13");
    value->SetValue(30);
    Run(1.1);
    EXPECT_EQ(Shown(label), "31");
}

TEST_F(DataTexts, RebindingStopsFollowingTheOldValue) {
    IntDataText* label = Label("{0}", value.get());
    auto other = MakeValue<IntScriptableData>("Other", 5);
    // The pointer is swapped without a frame in between, and the text must change to 5 at once.
    // The local value is unbound again by SetData(nullptr) before it is freed at the end of the
    // test.
    label->SetData(other.get());
    EXPECT_EQ(Shown(label), "5");
    value->SetValue(99);
    EXPECT_EQ(Shown(label), "5");
    other->SetValue(6);
    EXPECT_EQ(Shown(label), "6");
    label->SetData(nullptr);
    EXPECT_EQ(label->CurrentValue, 0);
    EXPECT_EQ(Shown(label), "6") << "unbinding leaves the text";
    other->SetValue(7);
    EXPECT_EQ(Shown(label), "6");
}

TEST_F(DataTexts, AnAccessorIsBoundOnlyWithAKey) {
    std::string key = Unique("Unlock_Random_Cost_Land_Common (ItemRarity)");
    IntDataAccessor cost(key);
    cost.SetValue(1000);
    auto make = [&](const std::string& accessorKey) {
        auto* rect = engine::CreateUIObject("cost", canvas->transform());
        rect->gameObject()->SetActive(false);
        rect->gameObject()->AddComponent<engine::Text>()->text = "{0}";
        auto* label = rect->gameObject()->AddComponent<IntDataText>();
        label->mode = DataMode::Accessor;
        // The label gets an accessor object of its own, built from the same key. That it still
        // shows 2000 after cost.SetValue proves that accessors with equal keys see each other's
        // changes.
        label->accessor = IntDataAccessor(accessorKey);
        rect->gameObject()->SetActive(true);
        return label;
    };
    IntDataText* unbound = make("");
    EXPECT_EQ(Shown(unbound), "{0}") << "an empty key binds nothing";
    IntDataText* bound = make(key);
    EXPECT_EQ(Shown(bound), "1000");
    cost.SetValue(2000);
    EXPECT_EQ(Shown(bound), "2000");
    EXPECT_EQ(Shown(unbound), "{0}");

    unbound->SetAccessor(&cost);  // what the random-unlock button does
    EXPECT_TRUE(unbound->IsAccessor());
    EXPECT_EQ(Shown(unbound), "2000");
    unbound->SetData(value.get());
    cost.SetValue(3000);
    EXPECT_EQ(Shown(unbound), "12") << "back on a value asset, the accessor is no longer followed";
}

TEST_F(DataTexts, TheGemCounterCountsWhileTheCreditIsSent) {
    testing_support::TempDir dir;
    engine::SettingsStore::Open(dir.File("settings.db"));
    SaveData::OnGameLoad();
    // The counter's animation time is the currency manager's send duration.
    value->SetValue(0);
    // Much shorter than the credit's 2 seconds on purpose: if the counter kept this 0.5, it would
    // already show 250 at the halfway check, one second in.
    duration->SetValue(0.5f);
    auto* currency = engine::GameObject::Create("currency")->AddComponent<CurrencyManager>();
    currency->currency = value.get();
    currency->giveMoneySendDuration = duration.get();
    IntDataText* counter = Label("{0}", value.get(), 0, true);
    Step();
    currency->GiveMoney(250, 2.f, [] {});
    Run(1.0);
    const int halfway = ShownNumber(counter);
    EXPECT_GT(halfway, 0);
    EXPECT_LT(halfway, 250) << "counting over the credit's 2 seconds";
    Run(1.1);
    EXPECT_EQ(Shown(counter), "250");
    EXPECT_FLOAT_EQ(duration->Value(), 0.5f) << "restored when the credit completed";
    // Closed while the temporary directory still exists, since that is removed when the test's
    // scope ends.
    engine::SettingsStore::Close();
}

TEST_F(DataTexts, ChangeTextCyclesThroughTheNames) {
    auto* button = engine::CreateUIObject("button", canvas->transform());
    engine::CreateUIObject<engine::Text>("caption", button->transform());
    auto* change = button->gameObject()->AddComponent<ChangeButtonText>();
    change->AnimationNames = {"Idle", "Run", "Roar"};
    Step();
    EXPECT_EQ(change->AnimationSelected, "Idle");
    auto* caption = button->gameObject()->GetComponentInChildren<engine::Text>();
    std::vector<std::string> shown;
    // Four presses over three names show the wrap. The first press gives "Idle" although it is
    // already selected, so the cycle starts on the first name and does not skip it.
    for (int i = 0; i < 4; ++i) {
        change->ChangeText();
        shown.push_back(caption->text);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"Idle", "Run", "Roar", "Idle"}));
}
