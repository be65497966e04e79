/*
 * Checks what the revive reward does after a loss: the fight resumes with a full player bar, a
 * repeated reward logs a warning, and negative growth returns to zero.
 */
#include <gtest/gtest.h>

#include "LevelFlowFixture.h"
#include "platform/core/Log.h"
#include "game/ui/UIManager.h"
#include "platform/ui/Image.h"

using namespace game;
using State = GameManager::GameState;

namespace {
class Revive : public testing_support::LevelFlowFixture {};
}  // namespace

TEST_F(Revive, AfterAFightLossTheFightRestartsWithAFullPlayerBar) {
    MakeGame(3);
    StartUp();
    TapToStart();
    gm->ReachedEndOfLevel();
    enemyFill->fillAmount = 0.4f;
    playerFill->fillAmount = 0.f;
    // With the player's bar already at 0 this hit loses the fight, while the enemy's 0.4 has to
    // survive the revive.
    gm->HitPlayer();
    ASSERT_EQ(gm->gameState, State::Lost);
    Run(1.0);  // the lose screen, the video
    reviveRewarded->Invoke();
    Step(2);
    EXPECT_TRUE(revived->Value());
    EXPECT_EQ(gm->gameState, State::FightSequence);
    EXPECT_FLOAT_EQ(playerFill->fillAmount, 1.f);
    EXPECT_FLOAT_EQ(enemyFill->fillAmount, 0.4f) << "the enemy's health stays where it was";
    EXPECT_FLOAT_EQ(ui->enemyHealth, ui->beginningEnemyHealth * 0.4f) << "and its number follows the bar";
    EXPECT_FLOAT_EQ(ui->playerHealth, ui->beginningPlayerHealth);
}

TEST_F(Revive, ASecondReviveOnlyLogs) {
    MakeGame(3);
    StartUp();
    TapToStart();
    gm->LoseGame();
    reviveRewarded->Invoke();
    // Clearing the history between the two rewards means the warning can come only from the
    // second.
    engine::Debug::ClearHistory();
    reviveRewarded->Invoke();
    EXPECT_TRUE(engine::Debug::HistoryContains("Player already revived", engine::LogType::Warning));
}

TEST_F(Revive, ARevivedRunLossResetsNegativeGrowth) {
    MakeGame(3);
    StartUp();
    TapToStart();
    // Set below zero before the loss, so the final 0 cannot simply be the starting value.
    growth->SetValue(-1.f);
    gm->LoseGame();
    reviveRewarded->Invoke();
    Step(2);
    EXPECT_FLOAT_EQ(growth->Value(), 0.f);
}
