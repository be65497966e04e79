// The weapon holder and the pickups: which levels keep a pickup, the pickup's weapon, wearing it
// on the current form's hand point, an empty definition hiding the holder; the end section's
// score-multiplier zones.
#include <gtest/gtest.h>

#include "PlayerTestSupport.h"
#include "game/level/EndSection.h"
#include "game/level/GameHud.h"
#include "game/meta/MetaAssets.h"
#include "game/meta/PlayerMetaSave.h"
#include "game/meta/UnlockableWeapon.h"
#include "game/persistence/RemoteConfigParams.h"
#include "game/player/CheckScoreMultiplier.h"
#include "game/world/FollowTarget.h"
#include "game/player/Weapon.h"
#include "platform/core/Templates.h"
#include "platform/loop/Application.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

using namespace engine;
using namespace player_testing;
using game::GameManager;
using game::Weapon;

namespace {

// The HUD as the monster reaches it, keeping the score multipliers it is told (what the HUD does
// with them is the HUD's own test).
struct RecordingHud : public MonoBehaviour, public game::GameHud {
    ENGINE_TYPE_NAME(RecordingHud)
    std::vector<int> multipliers;
    // Keeps the values in call order, so a test can check how often the screen was told as well as
    // what it was told.
    void CalculateCoinsCollected(int multiplier) override { multipliers.push_back(multiplier); }
    // The rest of the interface does nothing here, so other calls from the game leave no trace in
    // the results.
    void OpenFightUI(int, int) override {}
    void HitEnemy(float, float) override {}
    void HitPlayer(float, float) override {}
    void RefreshFightUI() override {}
    void CloseFightUI() override {}
    void ShowBrutalityText() override {}
    void ShowLaunch(Transform*) override {}
    void OpenWeaponUnlockScreen() override {}
    void OpenLoseScreen() override {}
    void OpenTryScreen(game::CharacterType*) override {}
    void CollectCoin() override {}
    void UpdateEvolutionProgressBar(float, float, int) override {}
    void SwapEvolution(int, bool) override {}
};

// Two weapons: the first always unlocked, the second locked and with a model.
struct SmallCatalogue {
    // Fills the assets by hand and wires them together before initializing them. Names and data
    // keys carry a unique prefix, because stored values outlive a test and a weapon unlocked in
    // one would otherwise still be unlocked in the next.
    SmallCatalogue() {
        std::string prefix = UniqueName("WeaponCat");
        rarity.name = prefix + "_Common";
        meta.name = prefix + "_Meta";
        meta.rarities = {{&rarity, {100, Color::White(), "Common"}}};
        modelName = prefix + "_Model";
        // Registers a factory under the model name. The offset and the scale of 2 are deliberately
        // not the defaults, so a test can tell whether the model kept its own placement when it
        // was attached.
        Templates::Register(modelName, [] {
            auto* g = GameObject::Create("Sword");
            g->transform()->SetLocalPosition({0, 0.5f, 0});
            g->transform()->SetLocalScale(Vector3(2));
            return g;
        });
        for (int i = 0; i < 2; ++i) {
            auto w = std::make_unique<game::UnlockableWeapon>();
            w->name = prefix + "_W" + std::to_string(i);
            w->type = game::UnlockableType::Weapon;
            w->rarity = &rarity;
            // Weapon 0 is unlocked from the start and weapon 1 is not, which makes weapons[1] the
            // next one to unlock, and so the one a pickup offers.
            w->isAlwaysUnlocked = i == 0;
            w->weaponTemplate = modelName;
            w->progression.dataKey = w->name + "_Progression";
            w->isUnlocked.dataKey = w->name + "_Unlocked";
            // The meta assets keep plain pointers while the vector below owns the weapons. Moving
            // the unique_ptr does not move the weapon, so the pointer stays valid.
            meta.weapons.push_back(w.get());
            weapons.push_back(std::move(w));
        }
        meta.unlockables = {{game::UnlockableType::Weapon, {weapons[0].get(), weapons[1].get()}}};
        save.name = prefix + "_Save";
        save.metaAssets = &meta;
        // Addresses of the save's six pointer fields, so that one loop can give each its own
        // enabled value. The count in that loop must match this list.
        game::IntScriptableData** slots[] = {&save.nextUnlockableCharacterIndex, &save.nextUnlockableWeaponIndex,
                                             &save.equippedLandCharacterIndex,   &save.equippedWaterCharacterIndex,
                                             &save.equippedSkyCharacterIndex,    &save.equippedWeaponIndex};
        for (int i = 0; i < 6; ++i) {
            auto v = std::make_unique<game::IntScriptableData>();
            v->name = prefix + "_Slot" + std::to_string(i);
            v->Enable();
            *slots[i] = v.get();
            values.push_back(std::move(v));
        }
        // Runs last, once the weapons, the unlockable lists and the value slots are all filled in.
        // The save refers to meta, which is initialized first.
        meta.Initialize();
        save.Initialize();
    }
    game::ItemRarity rarity;
    game::MetaAssets meta;
    game::PlayerMetaSave save;
    std::string modelName;
    std::vector<std::unique_ptr<game::UnlockableWeapon>> weapons;
    // Owns the values that the save's slots point to, so they live as long as the catalogue does.
    std::vector<std::unique_ptr<game::IntScriptableData>> values;
};

// Fixture for pickups standing alone on the track, without a monster. The editor flag is static
// state of the application, so TearDown switches it off again for the tests that follow.
class Weapons : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        Application::SetEditorForTests(true);
        level = std::make_unique<game::IntScriptableData>();
        level->name = UniqueName("CurrentLevel");
        level->Enable();
    }
    void TearDown() override {
        Application::SetEditorForTests(false);
        PlayerFixture::TearDown();
    }
    // The test configuration: weapons on, with this frequency.
    void Configure(bool useWeapons, int frequency) {
        // Sets both override flags along with their values, then registers the asset under a fixed
        // path. The frequency test calls this repeatedly, and each call must take effect over the
        // one before.
        auto config = std::make_unique<game::RemoteConfigParams>();
        config->overrideUseWeapons = true;
        config->useWeapons = useWeapons;
        config->overrideWeaponFrequency = true;
        config->weaponFrequency = frequency;
        AssetRegistry::Get().Add("Config/RemoteConfigParams", std::move(config));
    }
    // A pickup as the track holds it: a glow and a stand-in model under it.
    Weapon* MakePickupWeapon() {
        auto* g = GameObject::Create("WeaponPickup");
        // Inactive until all fields and children are set, so the pickup decides whether to stay
        // with its level and glow already known.
        g->SetActive(false);
        auto* w = g->AddComponent<Weapon>();
        w->isWeaponPickup = true;
        w->currentLevel = level.get();
        w->pickUpFX = GameObject::Create("Glow", g->transform());
        // Stands for content that the pickup must clear away; the glow beside it has to survive
        // because pickUpFX refers to it.
        GameObject::Create("Placeholder", g->transform());
        g->AddComponent<SphereCollider>()->SetTrigger(true);
        g->SetActive(true);
        return w;
    }
    // Hides PlayerFixture::level, which is a game::Level pointer. In these tests the name means
    // the stored level number.
    std::unique_ptr<game::IntScriptableData> level;
};

// A pickup removes itself in its first frame unless the shown level is a multiple of the
// frequency. With 3, levels 3, 6 and 9 keep theirs; with 1 every level does; 0 means no pickup at
// all.
TEST_F(Weapons, PickupsStayOnlyOnLevelsThatAreMultiplesOfTheFrequency) {
    SmallCatalogue catalogue;
    struct Case {
        int frequency;
        std::vector<int> keptOnShownLevels;  // of 1..9
    };
    const Case cases[] = {{3, {3, 6, 9}}, {1, {1, 2, 3, 4, 5, 6, 7, 8, 9}}, {0, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE("WeaponFrequency " + std::to_string(c.frequency));
        Configure(true, c.frequency);
        std::vector<int> kept;
        for (int shown = 1; shown <= 9; ++shown) {
            // The stored level counts from 0 while the rule uses the shown number, so shown level
            // 3 is stored as 2.
            level->SetValue(shown - 1);
            // The reference turns empty once the object is destroyed, so testing it after one step
            // tells whether the pickup stayed.
            Ref<Weapon> pickup(MakePickupWeapon());
            Step(1);
            if (pickup) {
                kept.push_back(shown);
                EXPECT_EQ(pickup->WeaponData(), catalogue.weapons[1].get()) << "the next weapon to unlock";
                EXPECT_TRUE(pickup->pickUpFX->activeSelf());
                ASSERT_TRUE(pickup->_weapon);
                EXPECT_EQ(pickup->_weapon->transform()->localScale(), Vector3(2)) << "the model's own placement";
                EXPECT_EQ(pickup->transform()->Find("Placeholder"), nullptr) << "other children are cleared";
                // Clears the kept pickup and steps once so that it is really gone before the next
                // level is tried.
                Object::Destroy(pickup->gameObject());
                Step(1);
            }
        }
        EXPECT_EQ(kept, c.keptOnShownLevels);
    }
    // Weapons switched off: no pickup anywhere.
    Configure(false, 1);
    // Frequency 1 would keep a pickup on any level, so only the weapons switch can have removed
    // this one.
    Ref<Weapon> pickup(MakePickupWeapon());
    Step(1);
    EXPECT_FALSE(pickup);
}

TEST_F(Weapons, NoPickupRemainsWhenEveryWeaponIsUnlocked) {
    SmallCatalogue catalogue;
    Configure(true, 1);
    // Unlocked before the pickup is made, since it looks for its weapon as it starts. Frequency 1
    // rules out the level as the reason for its removal.
    catalogue.weapons[1]->Unlock();
    Ref<Weapon> pickup(MakePickupWeapon());
    Step(1);
    EXPECT_FALSE(pickup);
}

// Fixture for a monster with a weapon holder on it. The holder is attached to the controller
// before SetCharacter, so the first form's hand point can reach it, and the final step lets
// everything start.
class Holder : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        gm = MakeGameManager();
        m = MakeMonster(MakeTrack());
        gm->charCon = m.cc;
        auto* holderObject = GameObject::Create("Weapon Holder", m.cc->transform());
        // Kept inactive until followTarget and the glow are set, so the holder never starts
        // without them.
        holderObject->SetActive(false);
        holder = holderObject->AddComponent<Weapon>();
        holder->followTarget = holderObject->AddComponent<game::FollowTarget>();
        holder->followTarget->followRotation = true;
        holder->pickUpFX = GameObject::Create("Glow", holderObject->transform());
        holderObject->SetActive(true);
        m.cc->weapon = holder;
        m.cc->SetCharacter(MakeCharacter());
        Step(1);
    }
    GameManager* gm = nullptr;
    // Kept as a member because it owns the growth value and the pill event, which must last for
    // the whole test.
    Monster m;
    Weapon* holder = nullptr;
};

// The holder does not become a child of the hand. It stays under the monster and follows the
// current form's "Weapon Pos", so the test checks the followed target and then the resulting
// position.
TEST_F(Holder, TheWeaponSitsOnTheCurrentFormsHandAndAnEmptyDefinitionHidesIt) {
    SmallCatalogue catalogue;
    EXPECT_FALSE(holder->pickUpFX->activeSelf()) << "no glow in the hand";
    m.cc->EquipWeapon(catalogue.weapons[0].get());
    Step(1);
    EXPECT_TRUE(holder->gameObject()->activeSelf());
    ASSERT_TRUE(holder->_weapon);
    Transform* hand = holder->followTarget->targetToFollow.get();
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(hand->gameObject()->name, "Weapon Pos");
    EXPECT_TRUE(hand->IsChildOf(m.cc->characterEvolutions[0]->transform()));
    EXPECT_EQ(holder->transform()->position(), hand->position());

    // A definition without a model: the holder is hidden, not an empty hand.
    game::UnlockableWeapon bare;
    // Only a name is given; with no weaponTemplate there is nothing to put in the hand.
    bare.name = UniqueName("Bare");
    m.cc->EquipWeapon(&bare);
    EXPECT_FALSE(holder->gameObject()->activeSelf());
    // A new character keeps the hand empty rather than bringing the old weapon back.
    m.cc->SetCharacter(MakeCharacter());
    EXPECT_FALSE(holder->gameObject()->activeSelf());
    // A null definition is accepted and leaves the holder hidden, just like one without a model.
    m.cc->EquipWeapon(nullptr);
    EXPECT_FALSE(holder->gameObject()->activeSelf());
}

TEST_F(Holder, TheWeaponMovesToTheNewFormsHandAfterAMorph) {
    SmallCatalogue catalogue;
    m.cc->EquipWeapon(catalogue.weapons[0].get());
    // With the default thresholds of 10 and 20, a growth of 25 passes both, so the monster goes to
    // its third form, index 2.
    m.growth->SetValue(25.f);
    m.cc->CheckEvolution(true);
    // The morph takes a number of frames, so the test waits for its end. The limit of 240 keeps a
    // morph that never ends from hanging the run; the assertion after it then fails instead.
    for (int f = 0; f < 240 && m.cc->IsMorphing(); ++f) Step(1);
    ASSERT_FALSE(m.cc->IsMorphing());
    EXPECT_TRUE(holder->followTarget->targetToFollow->IsChildOf(m.cc->characterEvolutions[2]->transform()));
}

TEST_F(Holder, TouchingAPickupPutsItsWeaponInTheHand) {
    SmallCatalogue catalogue;
    {
        auto config = std::make_unique<game::RemoteConfigParams>();
        // The chained assignment sets all three flags to true.
        config->overrideUseWeapons = config->useWeapons = config->overrideWeaponFrequency = true;
        config->weaponFrequency = 1;
        AssetRegistry::Get().Add("Config/RemoteConfigParams", std::move(config));
    }
    Application::SetEditorForTests(true);
    auto* g = GameObject::Create("WeaponPickup");
    g->SetActive(false);
    // Placed one unit above the monster's position so that the two touch without any running.
    g->transform()->SetPosition(m.cc->transform()->position() + Vector3(0, 1, 0));
    auto* pickup = g->AddComponent<Weapon>();
    pickup->isWeaponPickup = true;
    g->AddComponent<SphereCollider>()->SetTrigger(true);
    g->SetActive(true);
    Ref<Weapon> pickupRef(pickup);
    // Several frames are needed: the pickup has to start and choose its weapon before the contact
    // can hand it over.
    Step(3);
    // This fixture has no TearDown that resets the flag, so the test does it itself.
    Application::SetEditorForTests(false);
    EXPECT_FALSE(pickupRef) << "taken";
    EXPECT_EQ(holder->WeaponData(), catalogue.weapons[1].get());
    EXPECT_TRUE(holder->gameObject()->activeSelf());
}

class ScoreZones : public PlayerFixture {};

// The monster passes zones worth 2, 5 and 3. The first two each raise the best value and are
// reported; 3 is below 5, so it changes neither the stored amount nor the screen.
TEST_F(ScoreZones, OnlyTheHighestZoneReachedCountsAndEachRiseReachesTheScreen) {
    GameManager* gm = MakeGameManager();
    auto* mover = GameObject::Create("Monster");
    mover->tag = "Player";
    // A trigger collider with a kinematic body lets the physics report contacts while the test
    // sets the position directly.
    mover->AddComponent<SphereCollider>()->SetTrigger(true);
    mover->AddComponent<Rigidbody>()->SetKinematic(true);
    mover->AddComponent<game::CheckScoreMultiplier>();
    auto* hud = GameObject::Create("UIManager")->AddComponent<RecordingHud>();
    // The lookup is shared by the whole program and finds the recording HUD in the scene. It is
    // removed at the end so that later tests do not use it.
    game::GameHud::InstallLookup([]() -> game::GameHud* { return World::Get().FindObjectOfType<RecordingHud>(); });

    float z = 10;
    for (int amount : {2, 5, 3}) {
        auto* zone = GameObject::Create("Zone x" + std::to_string(amount));
        zone->tag = "ScoreMultiplier";
        zone->transform()->SetPosition({0, 1, z});
        zone->AddComponent<BoxCollider>()->SetTrigger(true);
        zone->AddComponent<game::ScoreMultiplier>()->scoreMultiplierAmount = amount;
        z += 10;
    }
    for (float at = 10; at <= 30; at += 10) {
        mover->transform()->SetPosition({0, 1, at});
        Step(3);
        // Halfway to the next zone, so the monster leaves one before it enters the next and each
        // contact is a separate event.
        mover->transform()->SetPosition({0, 1, at + 5});
        Step(3);
    }
    EXPECT_EQ(gm->scoreMultiplierAmount, 5);
    EXPECT_EQ(hud->multipliers, (std::vector<int>{2, 5})) << "the screen was told twice";
    game::GameHud::InstallLookup(nullptr);
}

}  // namespace
