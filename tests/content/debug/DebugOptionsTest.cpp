// The debug options sheet on the real game: wrap rules, ranges, colour texts, the gem balance,
// the enemy lookup and the capture work done when a level is ready.
#include <gtest/gtest.h>

#include "FilmingFixture.h"
#include "game/debug/DebugOptions.h"
#include "game/level/Boss_Controller.h"
#include "game/level/GameManager.h"
#include "game/meta/MetaAssets.h"
#include "game/meta/UnlockableWeapon.h"
#include "game/player/Character_Controller.h"
#include "game/player/Weapon.h"
#include "game/world/BarrelCluster.h"
#include "game/world/EnvironmentManager.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/loop/Application.h"
#include "platform/loop/SceneManager.h"
#include "platform/sdk/DebugConsole.h"
#include "platform/spline/ObjectPlacer.h"

namespace filming_testing {
namespace {
using engine::DebugConsole;
using game::DebugOptions;
using game::SaveData;

// Writes an option through the console and returns the text read back from it, so callers see the
// value after wrapping, clamping or refusal. The name must be registered, because the result of
// Find is used unchecked. A failed write is reported but does not stop the test.
std::string Set(const std::string& name, const std::string& value) {
    std::string error;
    EXPECT_TRUE(DebugConsole::SetValue(name, value, error)) << name << ": " << error;
    return DebugConsole::Find(name)->get();
}

class DebugOptionsTest : public FilmingFixture {};

// Both ends belong to the range, so its length is max - min + 1. For 0..11 that is 12: 25 becomes
// 25 - 24 = 1 and -13 becomes -13 + 24 = 11, which takes more than one turn. In -1..5 there are 7
// values, so 6 becomes -1. A range of one value returns that value.
TEST(DebugOptionsWrap, BringsValuesCyclicallyIntoTheRange) {
    struct Case {
        int value, min, max, expected;
    } cases[] = {{12, 0, 11, 0}, {-1, 0, 11, 11},  {-2, -1, 5, 5}, {6, -1, 5, -1},
                 {25, 0, 11, 1}, {-13, 0, 11, 11}, {3, 3, 3, 3}};
    for (const Case& c : cases)
        EXPECT_EQ(DebugOptions::Wrap(c.value, c.min, c.max), c.expected) << c.value << " in " << c.min << ".." << c.max;
}

TEST_F(DebugOptionsTest, TheSheetListsEveryCategoryInDeclarationOrder) {
    ASSERT_TRUE(Boot());
    const auto& options = DebugOptions::Current().DebugOptionList();
    std::vector<std::string> categories;
    // Only neighbouring repeats are merged. A category whose options were split by another one
    // would show up twice and fail the comparison, so the options of a category have to stay
    // together.
    for (const auto& o : options)
        if (categories.empty() || categories.back() != o.category) categories.push_back(o.category);
    const std::vector<std::string> expected = {"Level",  "Character",    "Enemy",           "Environment",
                                               "Camera", "Fight Camera", "Win Camera",      "UI",
                                               "Ads",    "Save",         "Lose Conditions", "Idle Upgrades"};
    EXPECT_EQ(categories, expected);
    // The label comes out without the leading "UA" and with a space before each further capital.
    EXPECT_EQ(DebugConsole::Find("UAChangeCollectableDesign")->label(), "Change Collectable Design");
    EXPECT_EQ(DebugConsole::Find("CameraX")->step, 0.5);
    EXPECT_EQ(DebugConsole::Find("FightCameraRotationY")->step, 2);
    EXPECT_EQ(DebugConsole::Find("Gems")->step, 100);
    EXPECT_TRUE(DebugConsole::Find("PlayerSkinName")->readOnly);
}

TEST_F(DebugOptionsTest, WrappingOptionsWrapAtBothEnds) {
    ASSERT_TRUE(Boot());
    auto* meta = game::MetaAssets::Instance();
    ASSERT_TRUE(meta);
    const int monsters = static_cast<int>(meta->Characters().size());
    const int weapons = static_cast<int>(meta->Weapons().size());
    // With a single entry, wrapping from either end gives 0 and the cases would prove nothing. The
    // weapon with index 1 is also used below.
    ASSERT_GT(monsters, 1);
    ASSERT_GT(weapons, 1);
    // The counts are read from the catalogue, so new monsters or weapons need no change here. The
    // weapon option has one value more than there are weapons, as it starts at -1: with 5 weapons
    // the range is -1..4, so -2 gives 4 and 5 gives -1.
    struct Case {
        const char* option;
        int written;
        int expected;
    } cases[] = {
        {"PlayerSkin", monsters, 0},
        {"PlayerSkin", -1, monsters - 1},
        {"UACharacterWeapon", -2, weapons - 1},  // stepped down from -1 (no weapon)
        {"UACharacterWeapon", weapons, -1},      // stepped up from the last weapon
        {"UACollectableDesign", 3, 0},
        {"UACollectableDesign", -1, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Set(c.option, std::to_string(c.written)), std::to_string(c.expected)) << c.option;
    // The last skin written above was -1, and the wrapped index is what gets saved, not the raw
    // number. The default of -5 cannot be mistaken for a real index if the key is missing.
    EXPECT_EQ(SaveData::GetInt("CurrentCharacterType", -5), monsters - 1);
    // A wrapped weapon is equipped at once; -1 leaves the hand empty.
    Set("UACharacterWeapon", "1");
    auto* gm = game::GameManager::instance();
    EXPECT_EQ(gm->charCon->weapon->WeaponData(), meta->Weapons()[1]);
    Set("UACharacterWeapon", "-1");
    EXPECT_EQ(gm->charCon->weapon->WeaponData(), nullptr);
}

// These options stop at the nearest end instead of wrapping: LevelTheme 7 becomes 3 and
// GroundTexture -1 becomes 0. The write itself still succeeds, unlike the refused texts further
// down.
TEST_F(DebugOptionsTest, RangesClampWhatTheConsoleAccepts) {
    ASSERT_TRUE(Boot());
    struct Case {
        const char* option;
        const char* written;
        const char* expected;
    } cases[] = {
        {"CurrentLevel", "10000", "9999"}, {"CurrentLevel", "-3", "0"},  {"LevelTheme", "7", "3"},
        {"BrickTheme", "5", "1"},          {"GroundTexture", "-1", "0"}, {"Gems", "-50", "0"},
    };
    for (const Case& c : cases) EXPECT_EQ(Set(c.option, c.written), c.expected) << c.option << " := " << c.written;
    // CurrentLevel was last written as -3. The clamped 0 must reach both the stored key and the
    // running game manager, without a reload.
    EXPECT_EQ(SaveData::GetInt("Current Level", -1), 0);
    EXPECT_EQ(game::GameManager::instance()->currentLevel(), 0);
    // Text that is not a value of the option's type, read-only options and actions are refused.
    std::string error;
    for (auto [option, text] : std::vector<std::pair<const char*, const char*>>{{"CurrentLevel", "2.5"},
                                                                                {"CurrentLevel", "abc"},
                                                                                {"ShowSky", "maybe"},
                                                                                {"PlayerSkinName", "Rex"},
                                                                                {"ResetSave", "1"},
                                                                                {"NoSuchOption", "1"}}) {
        EXPECT_FALSE(DebugConsole::SetValue(option, text, error)) << option << " := " << text;
        EXPECT_FALSE(error.empty());
    }
}

TEST_F(DebugOptionsTest, ColourTextsThatDoNotParseAreIgnored) {
    ASSERT_TRUE(Boot());
    EXPECT_EQ(Set("GroundColor", "00FF00"), "00FF00");
    EXPECT_EQ(game::EnvironmentManager::GroundColor(), engine::Color(0, 1, 0, 1));
    // Each text breaks the format of six hex digits in its own way: a wrong digit, a leading '#',
    // nothing at all, five digits, a colour name. The console accepts the write, but the option
    // keeps the green set before.
    for (const char* bad : {"00FG00", "#00FF00", "", "12345", "green"}) {
        EXPECT_EQ(Set("GroundColor", bad), "00FF00") << "'" << bad << "'";
    }
    EXPECT_EQ(Set("SandColor", "ff8000"), "FF8000");  // read back upper-case, without '#'
    EXPECT_EQ(Set("EmptyEnvironmentColor", "102030"), "102030");
}

TEST_F(DebugOptionsTest, GemsAreTheWalletBalanceAndNeverNegative) {
    ASSERT_TRUE(Boot());
    EXPECT_EQ(Set("Gems", "250"), "250");
    EXPECT_EQ(SaveData::GetInt("Total Money", -1), 250);
    // Calls the setter directly, past the range the console applies, so the floor at zero is shown
    // to be in SetGems as well.
    DebugOptions::Current().SetGems(-50);
    EXPECT_EQ(SaveData::GetInt("Total Money", -1), 0);
}

TEST_F(DebugOptionsTest, EnemyLookupWarnsAndLeavesTheSkinAloneWithoutAnEnemy) {
    // Before the main scene exists there is nothing to find and nothing to warn about.
    EXPECT_EQ(DebugOptions::Current().EnemyController(), nullptr);
    EXPECT_FALSE(engine::Debug::HistoryContains("Couldn't find Enemy", engine::LogType::Warning));
    ASSERT_TRUE(Boot());
    game::Boss_Controller* enemy = DebugOptions::Current().EnemyController();
    ASSERT_TRUE(enemy);
    const int kinds = static_cast<int>(enemy->bossTypes.size());
    Set("ChangeEnemySkin", "true");
    // The number of boss types is one past the last index, so this option wraps to 0 instead of
    // stopping at the end.
    EXPECT_EQ(Set("EnemySkin", std::to_string(kinds)), "0");
    Set("EnemySkin", "1");
    EXPECT_FALSE(DebugConsole::Find("EnemySkinName")->get().empty());

    // The lookup goes by the name of the game object. Renaming it is enough to lose the enemy,
    // although the object and its controller still exist.
    enemy->gameObject()->name = "Somebody else";
    EXPECT_EQ(DebugOptions::Current().EnemyController(), nullptr);
    EXPECT_TRUE(
        engine::Debug::HistoryContains("Couldn't find Enemy game object in main scene", engine::LogType::Warning));
    // Without an enemy the setter must change nothing: the stored type stays at the 1 written
    // above, and the skin name reads as empty.
    DebugOptions::Current().SetEnemySkin(0);
    EXPECT_EQ(SaveData::GetInt("CurrentEnemyType", -1), 1);
    EXPECT_EQ(DebugConsole::Find("EnemySkinName")->get(), "");
}

// All settings are stored before Boot because the work under test happens while the level becomes
// ready, inside Boot. Each result is then looked up in the scene: the weapon in the hand, the
// barrels and the run animation.
TEST_F(DebugOptionsTest, LevelReadyAppliesTheCaptureSettingsInsideTheAuthoringEnvironment) {
    SaveData::SetBool("ForceCharacterType", true);
    SaveData::SetInt("CurrentCharacterType", 0);  // the lizard
    SaveData::SetBool("UseLizardSillyRunAnimation", true);
    SaveData::SetBool("UAForceCharacterWeapon", true);
    SaveData::SetInt("UACharacterWeapon", 2);
    SaveData::SetBool("UAChangeCollectableDesign", true);
    SaveData::SetInt("UACollectableDesign", 1);
    // The editor flag is on for Boot alone and is cleared before the first assertion, so a failing
    // check cannot leave it set.
    engine::Application::SetEditorForTests(true);
    game::GameManager* gm = Boot();
    engine::Application::SetEditorForTests(false);
    ASSERT_TRUE(gm);
    ASSERT_EQ(gm->charCon->Character()->name, "Zilla");
    auto* meta = game::MetaAssets::Instance();
    EXPECT_EQ(gm->charCon->weapon->WeaponData(), meta->Weapons()[2]);
    // Every barrel of the level's clusters is the chosen design.
    int designed = 0, others = 0;
    const int barrelLayer = engine::LayerMask::NameToLayer("ToxicBarrel");
    for (game::BarrelCluster* cluster : gm->levelModule->GetComponentsInChildren<game::BarrelCluster>(true))
        for (engine::Transform* child : cluster->controller->transform()->children()) {
            // Objects on other layers are no barrels. A barrel already marked for destruction may
            // still hang under the controller, so counting it would report the old design among
            // the new ones.
            if (child->gameObject()->layer != barrelLayer || child->gameObject()->IsDestroyRequested()) continue;
            (child->gameObject()->name.find("ToxicBarrel/Gold") != std::string::npos ? designed : others)++;
        }
    // At least one barrel has to be found; without this, a level with no barrels would pass the
    // check on the others.
    EXPECT_GT(designed, 0);
    EXPECT_EQ(others, 0);
    // The lizard runs with the silly clip, on its own copy of the shared controller.
    engine::AnimatorController* controller = gm->charCon->animators.front()->runtimeAnimatorController.get();
    ASSERT_TRUE(controller);
    // The clip is swapped inside a controller. Were it the shared asset, the silly run would
    // spread to everything else that uses it.
    EXPECT_NE(controller, engine::AssetRegistry::Get().TryFind<engine::AnimatorController>("MonsterController"));
    auto* silly = engine::AssetRegistry::Get().TryFind<engine::AnimationClip>("MonsterSillyRun");
    bool found = false;
    for (auto& state : controller->layers.front().states) found = found || state.motion == silly;
    EXPECT_TRUE(found);
    // The same controller pointer is read again afterwards: turning the option off must put the
    // other clip back in place, with no new level.
    Set("UseLizardSillyRunAnimation", "false");
    for (auto& state : controller->layers.front().states) EXPECT_NE(state.motion, silly) << state.name;
}

// The same barrel settings as above are stored, but with the editor flag left alone. A development
// build applies them by design, so there the test is skipped.
TEST_F(DebugOptionsTest, LevelReadyDoesNothingInAPlayerBuild) {
    if (engine::Application::isDevelopmentBuild()) GTEST_SKIP() << "a development build applies the capture settings";
    SaveData::SetBool("UAChangeCollectableDesign", true);
    SaveData::SetInt("UACollectableDesign", 1);
    game::GameManager* gm = Boot();
    ASSERT_TRUE(gm);
    for (game::BarrelCluster* cluster : gm->levelModule->GetComponentsInChildren<game::BarrelCluster>(true))
        for (engine::Transform* child : cluster->controller->transform()->children())
            EXPECT_EQ(child->gameObject()->name.find("ToxicBarrel/Gold"), std::string::npos);
}

}  // namespace
}  // namespace filming_testing
