/*
 * Checks the gem counter shown during a run, using the real game state machine and the fixture's
 * collectedGems value. The test changes that value directly and reads back the panel, the count
 * and the pop text. It also moves the state on to the fight, where the panel must hide.
 */
#include <gtest/gtest.h>

#include "LevelFlowFixture.h"
#include "game/ui/RunFeedback.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIObjects.h"

using namespace game;
using State = GameManager::GameState;

namespace {
class RunFeedbackFlow : public testing_support::LevelFlowFixture {
protected:
    // Wires a RunFeedback to a bare panel that starts hidden. The feedback component sits on the
    // host rather than on the panel, so it keeps running while the panel is switched off.
    RunFeedback* Build() {
        auto* host = engine::GameObject::Create("Hud");
        auto* feedback = host->AddComponent<RunFeedback>();
        auto* panel = engine::CreateUIObject("RunFeedback", host->transform(), {0.5f, 0.5f}, {100, 100});
        panel->gameObject()->SetActive(false);
        feedback->panel = panel->gameObject();
        feedback->gemCount = engine::CreateUIObject<engine::Text>("Count", panel->transform());
        feedback->gemPop = engine::CreateUIObject<engine::Text>("Pop", panel->transform());
        feedback->gemPop->gameObject()->SetActive(false);
        feedback->collectedGems = collectedGems.get();
        return feedback;
    }
};
}  // namespace

TEST_F(RunFeedbackFlow, TheRunsGemsCountUpWithAPopForEachAndShowOnlyWhileRunning) {
    MakeGame();
    StartUp();
    RunFeedback* feedback = Build();
    Step();
    EXPECT_FALSE(feedback->panel->activeSelf()) << "not before the run";
    TapToStart();
    Step(2);
    ASSERT_EQ(gm->gameState, State::Playing);
    EXPECT_TRUE(feedback->panel->activeSelf());
    EXPECT_FALSE(feedback->gemPop->gameObject()->activeSelf()) << "no pop for the gems the run starts with";
    // Expectations are relative to the gems held at the start, so the test does not depend on that
    // number.
    const int start = collectedGems->Value();
    for (int gem = 1; gem <= 3; ++gem) {
        collectedGems->SetValue(start + gem);
        Step();
        EXPECT_EQ(feedback->gemCount->text, std::to_string(start + gem));
        EXPECT_TRUE(feedback->gemPop->gameObject()->activeSelf());
        EXPECT_EQ(feedback->gemPop->text, "+1");
        Run(0.2);
    }
    // Together with the last 0.2 s in the loop, about 0.9 s have passed since the third gem.
    Run(0.7);
    EXPECT_FALSE(feedback->gemPop->gameObject()->activeSelf()) << "the pop goes after its moment";
    ToState(State::FightSequence);
    Step();
    EXPECT_FALSE(feedback->panel->activeSelf()) << "the fight has its own overlay";
}
