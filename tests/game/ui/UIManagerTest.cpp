/*
 * Checks the HUD manager from its number formatting to its switches, evolution bar, fight overlay
 * and channel buttons. The formatting tests call static functions on tables of cases. The others
 * use a fixture that creates the widgets, wires them into an inactive manager and then activates
 * it, so stored keys and the channel have to be set before the build. Each then calls the
 * manager's methods and reads the widgets, running simulated time where a tween or the pool needs
 * it. Sound, haptics, saved keys and the channel live outside the manager, so the tests set or
 * check them directly.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "game/audio/SFXManager.h"
#include "game/foundation/GlobalDate.h"
#include "game/persistence/SaveData.h"
#include "game/ui/UIManager.h"
#include "platform/core/Templates.h"
#include "platform/pool/Pool.h"
#include "platform/sdk/Haptics.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIObjects.h"

using namespace game;
using ui_testing::MakeData;

// Digits are cut, not rounded: 999999 stays 999.9K instead of becoming 1000.0K, and 1999999 gives
// 1.9M. Below 1000 there is no suffix and a decimal survives, as in 12.5. Past Q the text turns to
// exponent form for what is left after six divisions by 1000: 4.2e20 leaves 420, written
// 4.20E+002, and 1e18 leaves 1, written 1.00E+000.
TEST(CompactNumbers, TruncateToOneDecimalWithTheSuffixOfTheirThousands) {
    struct Case {
        float num;
        const char* text;
    } cases[] = {
        {0.f, "0"},       {999.f, "999"},       {12.5f, "12.5"},     {-40.f, "-40"},       {1000.f, "1.0K"},
        {1500.f, "1.5K"}, {999999.f, "999.9K"}, {1000000.f, "1.0M"}, {1999999.f, "1.9M"},  {2000000.f, "2.0M"},
        {2.5e9f, "2.5B"}, {7.25e12f, "7.2T"},   {3e15f, "3.0Q"},     {1e18f, "1.00E+000"}, {4.2e20f, "4.20E+002"},
    };
    for (const Case& c : cases) EXPECT_EQ(UIManager::KMBText(c.num), c.text) << c.num;
}

// The result is a whole number, whatever the method's name suggests. Exact halves go to the even
// side, so 2.5 gives 2 and 3.5 gives 4, while 2.49 and 2.51 go to the nearer number. The halves in
// the table are exact in a float, so they really test the tie.
TEST(CompactNumbers, RoundingTakesTheEvenNeighbourOfAHalf) {
    struct Case {
        float num;
        int rounded;
    } cases[] = {{2.5f, 2}, {3.5f, 4}, {-2.5f, -2}, {2.49f, 2}, {2.51f, 3}, {0.5f, 0}, {149.5f, 150}};
    for (const Case& c : cases) EXPECT_EQ(UIManager::RoundToNearestTenth(c.num), c.rounded) << c.num;
}

namespace {
class Hud : public ui_testing::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // The haptics switch is global and other tests turn it off, so it is put back on before
        // each test.
        engine::Haptics::SetEnabled(true);
        auto* sfxObject = engine::GameObject::Create("SFX");
        sfx = sfxObject->AddComponent<SFXManager>();
        onIcon = MakeSprite();
        offIcon = MakeSprite();
        collected = MakeData<IntScriptableData>("CollectedGems", 0);
        // A starting score of 3 makes the multiplied reward distinguishable from the bare
        // multiplier.
        endFightScore = MakeData<IntScriptableData>("EndFightScore", 3);
        scoreMultiplier = MakeData<IntScriptableData>("ScoreMultiplier", 1);
    }
    // Each call makes a separate sprite, so comparing pointers is enough to tell the on icon from
    // the off icon.
    static std::shared_ptr<engine::Sprite> MakeSprite() {
        auto tex = std::make_shared<engine::Texture>();
        tex->Resize(4, 4);
        return engine::Sprite::Create(tex);
    }
    engine::GameObject* Object(const char* name, bool active = true) {
        auto* g = engine::CreateUIObject(name, canvas->transform())->gameObject();
        g->SetActive(active);
        return g;
    }
    template <class T>
    T* Widget(const char* name, bool active = true) {
        return Object(name, active)->AddComponent<T>();
    }
    // A HUD with everything this file looks at, wired the way content wires it.
    UIManager* Build() {
        auto* host = engine::GameObject::Create("UIManager");
        // Activation waits until the fields are filled, since start-up already uses them to set
        // icons and channel buttons.
        host->SetActive(false);
        auto* ui = host->AddComponent<UIManager>();
        ui->soundToggleButton = Widget<engine::Image>("Sound");
        ui->soundOnIcon = onIcon;
        ui->soundOffIcon = offIcon;
        ui->hapticsToggleButton = Widget<engine::Image>("Haptics");
        ui->hapticsOnIcon = onIcon;
        ui->hapticsOffIcon = offIcon;
        ui->btn_userFeedbook = Object("Feedback");
        ui->txt_qq = Object("QQ");
        ui->upgradeProgressBarContainer = Object("EvolutionBar", false);
        ui->upgradeProgressBarBase = Object("EvolutionBarBase");
        ui->upgradeProgressFill = Widget<engine::Image>("EvolutionFill");
        ui->upgradeProgressFill->type = engine::Image::Type::Filled;
        // Neither empty nor full, so a swap that sets 0 or 1 visibly changes it.
        ui->upgradeProgressFill->fillAmount = 0.4f;
        ui->currentEvolutionPhaseNo = Widget<engine::Text>("Current");
        ui->nextEvolutionPhaseNo = Widget<engine::Text>("Next");
        ui->maxLevelGO = Object("Max", false);
        // Indexed by the zero-based form: form 1 is yellow.
        ui->evolutionProgressBarColors = {{0, 1, 0, 1}, {1, 1, 0, 1}, {1, 0, 0, 1}};
        ui->endFightUI = Object("FightUI", false);
        ui->tapFast = Object("TapFast", false);
        ui->enemyHealthBarFill = Widget<engine::Image>("EnemyBar");
        ui->playerHealthBarFill = Widget<engine::Image>("PlayerBar");
        ui->healthLeftEnemy = Widget<engine::Text>("EnemyHealth");
        ui->healthLeftPlayer = Widget<engine::Text>("PlayerHealth");
        ui->damageDealtToEnemyPos = Object("EnemyDamageAt")->transform();
        ui->damageDealtToPlayerPos = Object("PlayerDamageAt")->transform();
        ui->hitEnemyEmoteText = Widget<engine::Text>("Emote", false);
        ui->hitEnemyEmoteTexts = {"POW!", "BAM!"};
        ui->collectedCurrency = collected.get();
        ui->endFightScore = endFightScore.get();
        ui->scoreMultiplier = scoreMultiplier.get();
        // A test may build more than one HUD, so every build registers its damage number under a
        // new name.
        std::string numberName = ui_testing::Unique("DamageNumber");
        engine::Templates::Register(numberName, [] {
            auto* g = engine::GameObject::Create("DamageNumber");
            g->AddComponent<engine::RectTransform>();
            g->AddComponent<engine::Text>();
            return g;
        });
        // The pool counts spawned objects per template, so the tests keep this pointer to ask for
        // the count.
        damageTemplate = engine::Templates::Get(numberName);
        ui->damageDealtTextTemplate = damageTemplate;
        host->SetActive(true);
        // One frame lets start-up finish before a test looks at the result.
        Step();
        return ui;
    }

    SFXManager* sfx = nullptr;
    std::shared_ptr<engine::Sprite> onIcon, offIcon;
    std::unique_ptr<IntScriptableData> collected, endFightScore, scoreMultiplier;
    engine::GameObject* damageTemplate = nullptr;
};
}  // namespace

TEST_F(Hud, AFreshInstallHasSoundAndHapticsOnAndTwoTogglesRestoreTheStoredKeys) {
    UIManager* ui = Build();
    // Sound is on by default without the key being written. The -1 fallback in the later reads
    // tells a missing key from a stored 0.
    EXPECT_FALSE(SaveData::HasKey(kSoundOnKey));
    EXPECT_EQ(ui->soundToggleButton->sprite, onIcon);
    EXPECT_EQ(ui->hapticsToggleButton->sprite, onIcon);
    EXPECT_TRUE(sfx->soundOn);
    EXPECT_TRUE(engine::Haptics::IsEnabled());

    ui->ToggleSoundOn();
    EXPECT_EQ(SaveData::GetInt(kSoundOnKey, -1), 0);
    EXPECT_EQ(ui->soundToggleButton->sprite, offIcon);
    EXPECT_FALSE(sfx->soundOn);
    ui->ToggleSoundOn();
    EXPECT_EQ(SaveData::GetInt(kSoundOnKey, -1), 1);
    EXPECT_EQ(ui->soundToggleButton->sprite, onIcon);
    EXPECT_TRUE(sfx->soundOn);

    ui->ToggleHapticsOn();
    EXPECT_EQ(SaveData::GetInt(kHapticsOnKey, -1), 0);
    EXPECT_FALSE(engine::Haptics::IsEnabled());
    EXPECT_EQ(ui->hapticsToggleButton->sprite, offIcon);
    ui->ToggleHapticsOn();
    EXPECT_EQ(SaveData::GetInt(kHapticsOnKey, -1), 1);
    EXPECT_TRUE(engine::Haptics::IsEnabled());
}

// The zeros must be stored before Build, because the manager applies them during start-up. A tap
// while haptics are off must not even be counted; the total is compared with its earlier value
// because it may not start at zero.
TEST_F(Hud, StoredSwitchesOffStartSilentAndStill) {
    SaveData::SetInt(kSoundOnKey, 0);
    SaveData::SetInt(kHapticsOnKey, 0);
    UIManager* ui = Build();
    EXPECT_EQ(ui->soundToggleButton->sprite, offIcon);
    EXPECT_FALSE(sfx->soundOn);
    EXPECT_FALSE(engine::Haptics::IsEnabled());
    int before = engine::Haptics::TotalCount();
    engine::Haptics::MediumTap();
    EXPECT_EQ(engine::Haptics::TotalCount(), before);
}

// Forms count from 0 but are shown from 1, so form 2 reads "3". It is the last form here: the max
// marker appears and the bar's base is hidden. Going back to form 1 must undo both. The flag
// decides the fill, false for empty and true for full.
TEST_F(Hud, EvolutionSwapShowsTheNumbersTheFillAndTheMaxMarker) {
    UIManager* ui = Build();
    ui->SwapEvolution(2, false);
    EXPECT_TRUE(ui->maxLevelGO->activeSelf());
    EXPECT_FALSE(ui->upgradeProgressBarBase->activeSelf());
    EXPECT_FLOAT_EQ(ui->upgradeProgressFill->fillAmount, 0.f);
    EXPECT_EQ(ui->currentEvolutionPhaseNo->text, "3");

    ui->SwapEvolution(1, true);
    EXPECT_FALSE(ui->maxLevelGO->activeSelf());
    EXPECT_TRUE(ui->upgradeProgressBarBase->activeSelf());
    EXPECT_FLOAT_EQ(ui->upgradeProgressFill->fillAmount, 1.f);
    EXPECT_EQ(ui->currentEvolutionPhaseNo->text, "2");
    EXPECT_EQ(ui->nextEvolutionPhaseNo->text, "3");
    // Numbers and fill are right at once, but the colour is checked only after it has had time to
    // blend.
    Run(0.4);
    EXPECT_EQ(ui->upgradeProgressFill->color, (engine::Color{1, 1, 0, 1})) << "the second form's colour";
}

TEST_F(Hud, ASwapFinishesARunningFillAtOnce) {
    UIManager* ui = Build();
    // The target is 3/4, or 0.75. After one frame the fill is still on its way, so a tween is
    // running when the swap comes.
    ui->UpdateEvolutionProgressBar(3, 4, 0);
    Step();
    EXPECT_LT(ui->upgradeProgressFill->fillAmount, 0.75f);
    ui->SwapEvolution(1, false);
    EXPECT_FLOAT_EQ(ui->upgradeProgressFill->fillAmount, 0.f) << "the old tween neither lingers nor overwrites";
    // Long enough for the old tween to have finished, had it survived the swap and kept writing.
    Run(0.5);
    EXPECT_FLOAT_EQ(ui->upgradeProgressFill->fillAmount, 0.f);
    // Progress 1 over a threshold of 0 can't be divided, so the bar must simply end up full.
    ui->UpdateEvolutionProgressBar(1, 0, 1);
    Run(0.3);
    EXPECT_FLOAT_EQ(ui->upgradeProgressFill->fillAmount, 1.f) << "a zero threshold fills the bar, never NaN";
}

// The stored score of 3 times 4 gives 12, written back into the same value, and the multiplier
// itself is stored beside it. Coins are separate: each call adds one.
TEST_F(Hud, TheEndSectionMultiplierSetsTheBaseRewardAndTheMultiplier) {
    UIManager* ui = Build();
    ui->CalculateCoinsCollected(4);
    EXPECT_EQ(endFightScore->Value(), 12);
    EXPECT_EQ(scoreMultiplier->Value(), 4);
    ui->CollectCoin();
    ui->CollectCoin();
    EXPECT_EQ(collected->Value(), 2);
}

TEST_F(Hud, AHitLowersTheHealthAndPopsAPooledDamageNumberAndAnEmote) {
    UIManager* ui = Build();
    ui->OpenFightUI(2500, 800);
    EXPECT_TRUE(ui->endFightUI->activeSelf());
    EXPECT_TRUE(ui->tapFast->activeSelf());
    EXPECT_EQ(ui->healthLeftEnemy->text, "2.5K");
    EXPECT_EQ(ui->healthLeftPlayer->text, "800");

    // The first argument is the part of the bar that remains, the second the damage in hundreds.
    // 5.0 shows as 500 and takes 2500 down to 2000, which agrees with 0.8 of the bar.
    ui->HitEnemy(0.8f, 5.0f);
    EXPECT_FLOAT_EQ(ui->enemyHealth, 2000.f);
    EXPECT_EQ(ui->healthLeftEnemy->text, "2.0K");
    EXPECT_EQ(engine::Pool::SpawnedCount(damageTemplate), 1);
    engine::GameObject* number = nullptr;
    // The spawned number is found by part of its name among the overlay's children, as the manager
    // returns no pointer to it.
    for (engine::Transform* child : ui->endFightUI->transform()->children())
        if (child->gameObject()->name.find("DamageNumber") != std::string::npos) number = child->gameObject();
    ASSERT_NE(number, nullptr) << "under the fight overlay";
    EXPECT_EQ(number->GetComponent<engine::Text>()->text, "500");
    EXPECT_EQ(number->transform()->position(), ui->damageDealtToEnemyPos->position());
    EXPECT_TRUE(ui->hitEnemyEmoteText->gameObject()->activeSelf());
    const std::string& emote = ui->hitEnemyEmoteText->text;
    // Either of the two configured texts may be picked, so both are accepted.
    EXPECT_TRUE(emote == "POW!" || emote == "BAM!") << emote;
    Run(0.2);
    EXPECT_FLOAT_EQ(ui->enemyHealthBarFill->fillAmount, 0.8f);
    // With the 0.2 s before it this makes 0.6 s, just past the number's half second on screen.
    Run(0.4);
    EXPECT_EQ(engine::Pool::SpawnedCount(damageTemplate), 0) << "back in the pool after half a second";

    // Here the two arguments disagree on purpose of the check: half of 800 would be 400, but the
    // text follows the damage, 800 - 123.4 = 676.6, shown as 677.
    ui->HitPlayer(0.5f, 1.234f);
    EXPECT_EQ(ui->healthLeftPlayer->text, "677") << "800 - 123.4, rounded";
}

TEST_F(Hud, CaptureModeNeverShowsTheTapFastHint) {
    // Stored before Build, so the manager finds the flag from its start-up onwards. The overlay
    // itself still opens; just the hint stays hidden.
    SaveData::SetBool("UACaptureMode", true);
    UIManager* ui = Build();
    ui->OpenFightUI(100, 100);
    EXPECT_TRUE(ui->endFightUI->activeSelf());
    EXPECT_FALSE(ui->tapFast->activeSelf());
    ui->CloseFightUI();
    EXPECT_FALSE(ui->endFightUI->activeSelf());
}

// Vivo shows the feedback button, oppo the QQ text, and huawei stands for a channel with neither.
TEST_F(Hud, ChannelButtonsFollowTheChannelAndTheTitleStateIsSet) {
    struct Case {
        const char* channel;
        bool feedback, qq;
    } cases[] = {{"vivo", true, false}, {"oppo", false, true}, {"huawei", false, false}};
    for (const Case& c : cases) {
        GlobalDate::channel = c.channel;
        // Reset in every pass, so that MENU can come only from the new manager's start-up and not
        // from the pass before.
        GlobalDate::gameState = GlobalDate::GameState::NONE;
        UIManager* ui = Build();
        EXPECT_EQ(ui->btn_userFeedbook->activeSelf(), c.feedback) << c.channel;
        EXPECT_EQ(ui->txt_qq->activeSelf(), c.qq) << c.channel;
        EXPECT_EQ(GlobalDate::gameState, GlobalDate::GameState::MENU);
        ui->StartGame();
        EXPECT_EQ(GlobalDate::gameState, GlobalDate::GameState::PLAY);
        // Build leaves this container hidden, so it is StartGame that shows it.
        EXPECT_TRUE(ui->upgradeProgressBarContainer->activeSelf());
        // Each manager is destroyed and a frame run before the next is built, so that two don't
        // act on the shared state together.
        engine::Object::Destroy(ui->gameObject());
        Step();
    }
}
