/*
 * Tests the weapon and monster unlock screens: when they make an offer, what taking or losing the
 * item does to the catalogue and its save, and how they hand over to what follows. The fixture
 * adds a game manager, a player with a weapon holder and a recording video service to the shared
 * UI world. Builder methods wire each screen by hand while it is inactive, and a test starts it
 * with SetActive or Show. Handovers are counted in progressionOver, while the ad side is read and
 * steered through the channel bridge.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "UiTestSupport.h"
#include "game/foundation/GlobalDate.h"
#include "game/level/GameManager.h"
#include "game/persistence/RemoteConfigParams.h"
#include "game/player/CharacterEvolutionType.h"
#include "game/player/Character_Controller.h"
#include "game/player/PlayerCharacterType.h"
#include "game/player/Weapon.h"
#include "game/ui/AssetProgressionScreen.h"
#include "game/ui/UIManager.h"
#include "game/ui/WeaponUnlockScreen.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Layers.h"
#include "platform/core/Templates.h"
#include "platform/loop/Application.h"
#include "platform/render/Material.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIObjects.h"
#include "support/ExpectLogged.h"

using namespace game;
using engine::Vector2;

namespace {
// Adds the config on first use and hands out the registered object after that, so a change made
// through it is seen by whoever looks the asset up. SetUp sets both weapon flags again for each
// test, as a test may have switched one off.
RemoteConfigParams& Config() {
    auto& registry = engine::AssetRegistry::Get();
    if (!registry.Contains("Config/RemoteConfigParams"))
        registry.Add("Config/RemoteConfigParams", std::make_unique<RemoteConfigParams>());
    return *registry.TryFind<RemoteConfigParams>("Config/RemoteConfigParams");
}

// A rewarded-video service that only keeps its listeners, so a test can tell them what happened.
class ListenerRecorder : public IRewardedVideoService {
public:
    bool isRewardedVideoAdAvailable() const override { return true; }
    bool isRewardedVideoAdShowing() const override { return false; }
    void AddListener(IRewardedVideoListener* l) override { listeners.push_back(l); }
    // std::erase drops every entry equal to the pointer, so a listener added twice is gone after
    // one call.
    void RemoveListener(IRewardedVideoListener* l) override { std::erase(listeners, l); }
    void InformAdVideoSuggested(const std::string&) override {}
    // Refuses the video and drops the callback, so no reward can come from here. The tests that
    // claim an item get their video from the channel bridge instead.
    bool ShowRewardedVideo(const std::string&, RewardCallback) override { return false; }
    // Walks a copy of the list, so a listener may add or remove itself while it is being told
    // without upsetting the loop.
    void Closed() {
        for (auto* l : std::vector(listeners)) l->OnRewardedVideoAdClosed("fast_mfzs");
    }
    void Failed() {
        for (auto* l : std::vector(listeners)) l->OnRewardedVideoAdShowFailed("fast_mfzs");
    }
    std::vector<IRewardedVideoListener*> listeners;
};

// Built once, on the first call, and kept for the whole process, so the animators of every model
// can share the plain pointer. "Roaring" is declared here because the monster test reads that flag
// back.
engine::AnimatorController* RoarController() {
    static engine::AnimatorController controller = [] {
        engine::AnimatorController c;
        c.AddBool("Roaring");
        c.AddLayer("Base Layer").AddState("Idle");
        c.Resolve();
        return c;
    }();
    return &controller;
}

// GoogleTest makes a new instance for each test, so the counter and the listener list start empty.
// The members are destroyed after TearDown has returned, which lets the world use them until then.
class UnlockScreens : public ui_testing::UiFixture {
protected:
    // The screens need a game manager but no level: it says so when it starts.
    testing_support::ExpectLogged noLevel{testing_support::ExpectLogged::kErrors,
                                          "GameManager: no level to build (GameParams missing)"};
    // The base comes first because it resets the process and would undo what is set here. The
    // video service must be in place before a screen is built, since a screen registers its
    // listener when created.
    void SetUp() override {
        UiFixture::SetUp();
        engine::Application::SetEditorForTests(true);
        Config().overrideUseWeapons = true;
        Config().useWeapons = true;
        ServiceProvider<IRewardedVideoService>::Set(&videos);
        catalogue.Initialize();
        currentLevel->SetValue(4);
        GameManager::SetInitializedMeta(true);
        auto* gmObject = engine::GameObject::Create("GameManager");
        // Inactive until charCon and its weapon holder are set, so the manager wakes up with a
        // complete player.
        gmObject->SetActive(false);
        gm = gmObject->AddComponent<GameManager>();
        gm->testing = true;
        auto* playerObject = engine::GameObject::Create("Player");
        gm->charCon = playerObject->AddComponent<Character_Controller>();
        holder = engine::GameObject::Create("WeaponHolder", playerObject->transform())->AddComponent<Weapon>();
        gm->charCon->weapon = holder;
        gmObject->SetActive(true);
        // A negative answer means the name is unknown. A layer that already carries the name is
        // kept, so the tests ask for its number by name and do not count on 30.
        if (engine::LayerMask::NameToLayer(AssetProgressionScreen::kModelLayer) < 0)
            engine::LayerMask::SetLayerName(30, AssetProgressionScreen::kModelLayer);
        Step();
    }
    // The service is withdrawn here because videos is a member of this fixture, and a pointer to
    // it must not outlive the test.
    void TearDown() override {
        ServiceProvider<IRewardedVideoService>::Set(nullptr);
        engine::Application::SetEditorForTests(false);
        UiFixture::TearDown();
    }
    engine::Button* MakeButton(const char* name, engine::Transform* parent, Vector2 at) {
        auto* rect = engine::CreateUIObject(name, parent, {0.5f, 0.5f}, {300, 120}, at);
        rect->gameObject()->AddComponent<engine::Image>();
        return rect->gameObject()->AddComponent<engine::Button>();
    }
    // Returned inactive so that a builder can fill in the references before the screen first runs.
    // It is stretched over the canvas, so the button offsets are measured within the full screen
    // area.
    engine::GameObject* Screen(const char* name) {
        auto* rect = engine::CreateUIObject(name, canvas->transform());
        rect->StretchToParent();
        rect->gameObject()->SetActive(false);
        return rect->gameObject();
    }
    WeaponUnlockScreen* BuildWeaponScreen() {
        engine::GameObject* g = Screen("WeaponUnlockScreen");
        auto* screen = g->AddComponent<WeaponUnlockScreen>();
        // Placed at -300 with the button at its centre, while the lose button sits at -500. With
        // heights of 120 that leaves 80 between them, so a tap on one centre cannot land on the
        // other.
        auto* group = engine::CreateUIObject("GetItGroup", g->transform(), {0.5f, 0.5f}, {300, 120}, {0, -300});
        screen->rvGetInGroup = group->gameObject()->AddComponent<engine::CanvasGroup>();
        screen->rvGetItButton = MakeButton("GetItButton", group->transform(), {0, 0});
        // Both screens bind the same two handlers of UnlockScreen, so the get and lose taps take
        // the same route in the weapon and the monster tests.
        screen->rvGetItButton->onClick.Add(screen, &UnlockScreen::OnGetItRewarded);
        screen->loseItButton = MakeButton("LoseItButton", g->transform(), {0, -500});
        screen->loseItButton->onClick.Add(screen, &UnlockScreen::OnLoseIt);
        screen->modelRoot = engine::GameObject::Create("WeaponStage");
        screen->weaponImage = engine::CreateUIObject<engine::RawImage>("WeaponImage", g->transform());
        screen->weaponImage->material = std::make_shared<engine::Material>();
        // Counts the calls instead of setting a flag, so a test expecting 1 also fails when the
        // screen hands over twice.
        screen->onProgressionOver.Add(engine::Callback<>::Lambda(this, 7, [this] { ++progressionOver; }));
        return screen;
    }
    AssetProgressionScreen* BuildMonsterScreen() {
        engine::GameObject* g = Screen("AssetProgressionScreen");
        auto* screen = g->AddComponent<AssetProgressionScreen>();
        // Both buttons hang under this one object, so the screen can hold back the whole offer
        // with a single switch during the roar.
        screen->buttonsGroup = engine::CreateUIObject("Buttons", g->transform())->gameObject();
        screen->buttonsGroup->GetComponent<engine::RectTransform>()->StretchToParent();
        screen->rvGetItButton = MakeButton("GetItButton", screen->buttonsGroup->transform(), {0, -300});
        screen->rvGetItButton->onClick.Add(screen, &UnlockScreen::OnGetItRewarded);
        screen->loseItButton = MakeButton("LoseItButton", screen->buttonsGroup->transform(), {0, -500});
        screen->loseItButton->onClick.Add(screen, &UnlockScreen::OnLoseIt);
        screen->assetModelRoot = engine::GameObject::Create("MonsterStage");
        screen->assetModelCamera = engine::GameObject::Create("StageCamera")->transform();
        screen->assetModelBlock = engine::CreateUIObject("ModelBlock", g->transform())->gameObject();
        screen->assetModelName = engine::CreateUIObject<engine::Text>("Name", screen->assetModelBlock->transform());
        screen->assetImage =
            engine::CreateUIObject<engine::RawImage>("ModelImage", screen->assetModelBlock->transform());
        // A material of its own for each screen, so a brightness set in one test does not show up
        // in another.
        screen->assetImage->material = std::make_shared<engine::Material>();
        screen->onProgressionOver.Add(engine::Callback<>::Lambda(this, 7, [this] { ++progressionOver; }));
        return screen;
    }
    // A three-form model template, as content registers it for a catalogue monster.
    static void RegisterModel(CharacterType* character) {
        // The unique suffix keeps templates of different tests apart, even for the same monster.
        // The skin is set here, so this has to run before Show.
        character->skin = ui_testing::Unique("Monster_" + character->name);
        // Captures nothing, so the template may stay registered after the test and its fixture are
        // gone.
        engine::Templates::Register(character->skin, [] {
            auto* root = engine::GameObject::Create("Model");
            auto* model = root->AddComponent<PlayerCharacterType>();
            for (int i = 0; i < 3; ++i) {
                auto* form = engine::GameObject::Create("Form" + std::to_string(i), root->transform());
                model->characterEvolutionTypes.push_back(form->AddComponent<CharacterEvolutionType>());
                // The animator sits one level below the form, which lets the test see that the
                // layer reaches children and that the roar is found on a descendant.
                auto* body = engine::GameObject::Create("Body", form->transform());
                body->AddComponent<engine::Animator>()->runtimeAnimatorController = RoarController();
            }
            return root;
        });
    }
    // True only when both are on. A false result means at least one is hidden, not that both are.
    bool WeaponButtonsShown(WeaponUnlockScreen* s) const {
        return s->rvGetInGroup->gameObject()->activeSelf() && s->loseItButton->gameObject()->activeSelf();
    }

    ListenerRecorder videos;
    ui_testing::Catalogue catalogue;
    GameManager* gm = nullptr;
    Weapon* holder = nullptr;
    int progressionOver = 0;
};
}  // namespace

// Each case spoils one condition and leaves the others good. Hammer is the weapon on offer, since
// Club is unlocked from the start, so Axe stands for a weapon that is not next in line.
TEST_F(UnlockScreens, TheWeaponScreenPassesStraightThroughWithNothingToOffer) {
    struct Case {
        const char* why;
        bool weaponsOn;
        const char* playedWith;
        bool videoReady;
    } cases[] = {{"weapons switched off", false, "Hammer", true},
                 {"played with another weapon", true, "Axe", true},
                 {"played with no weapon", true, nullptr, true},
                 {"no fast video", true, "Hammer", false}};
    for (const Case& c : cases) {
        // All three conditions are set in every round because they carry over from the case
        // before, as does the counter, which is put back to zero by hand.
        Config().useWeapons = c.weaponsOn;
        holder->SetWeaponData(c.playedWith ? catalogue.Weapon(c.playedWith) : nullptr);
        bridge->SetReady("fast_mfzs", c.videoReady);
        progressionOver = 0;
        WeaponUnlockScreen* screen = BuildWeaponScreen();
        // No frame is stepped before the checks, so the screen has to decide and close itself
        // within this call.
        screen->gameObject()->SetActive(true);
        EXPECT_EQ(progressionOver, 1) << c.why;
        EXPECT_FALSE(screen->gameObject()->activeSelf()) << c.why;
        EXPECT_EQ(ShowingAd(), "") << c.why << ": no plaque for a screen that never showed";
    }
}

TEST_F(UnlockScreens, TheNextWeaponFoughtWithIsOfferedAndTakingItUnlocksAndEquipsIt) {
    UnlockableWeapon* hammer = catalogue.Weapon("Hammer");
    holder->SetWeaponData(hammer);
    WeaponUnlockScreen* screen = BuildWeaponScreen();
    screen->gameObject()->SetActive(true);
    EXPECT_TRUE(screen->gameObject()->activeSelf());
    EXPECT_EQ(screen->_weapon, hammer);
    EXPECT_EQ(ShowingAd(), "game_out") << "on oppo the plaque comes when the screen opens";
    // The buttons are checked after a frame, not straight after opening.
    Step();
    ASSERT_TRUE(WeaponButtonsShown(screen));
    // The ending is chosen before the tap, because Tap itself runs frames in which the video may
    // already start and answer.
    VideosWatchedAtOnce();
    // Closes the plaque that came with the opening; a full-screen ad pauses the game while it
    // shows, and the screen underneath would wait for it.
    bridge->PressClose();
    Tap(screen->rvGetItButton.get());
    Step(3);
    EXPECT_TRUE(hammer->IsUnlocked());
    EXPECT_EQ(catalogue.save.EquippedWeapon(), hammer);
    EXPECT_EQ(catalogue.save.NextUnlockableWeapon(), catalogue.Weapon("Axe"));
    EXPECT_EQ(progressionOver, 1);
    EXPECT_FALSE(screen->gameObject()->activeSelf());
}

TEST_F(UnlockScreens, ButtonsComeBackAfterAFailedVideoButNotAfterTheItemWasTaken) {
    holder->SetWeaponData(catalogue.Weapon("Hammer"));
    WeaponUnlockScreen* screen = BuildWeaponScreen();
    screen->gameObject()->SetActive(true);
    Step();
    ASSERT_EQ(videos.listeners.size(), 1u) << "registered when created";
    // Puts the screen in the state it has during a video, without playing one, so that the
    // listener call alone must bring the buttons back.
    screen->ShowButtons(false);
    videos.Failed();
    EXPECT_TRUE(WeaponButtonsShown(screen));
    screen->ShowButtons(false);
    videos.Closed();
    EXPECT_TRUE(WeaponButtonsShown(screen)) << "closed before paying";
    // Set directly to test the guard on its own. The same closing call that restored the buttons a
    // moment ago must now leave them hidden.
    screen->_claimedOrLost = true;
    screen->ShowButtons(false);
    videos.Closed();
    EXPECT_FALSE(WeaponButtonsShown(screen));
    // The removal is checked after a frame. A screen that stayed registered would leave the
    // service with a pointer to a destroyed object.
    engine::Object::Destroy(screen->gameObject());
    Step();
    EXPECT_TRUE(videos.listeners.empty());
}

TEST_F(UnlockScreens, LosingAWeaponElsewhereThanOppoShowsThePlaqueResetsItAndMovesOn) {
    // Changed before the screen opens, since the channel decides whether the plaque comes on
    // opening or on losing the item.
    GlobalDate::channel = "vivo";
    UnlockableWeapon* hammer = catalogue.Weapon("Hammer");
    // Starts above zero so that the reset can be told from progress that was never made.
    hammer->progression.SetValue(40);
    holder->SetWeaponData(hammer);
    WeaponUnlockScreen* screen = BuildWeaponScreen();
    screen->gameObject()->SetActive(true);
    EXPECT_EQ(ShowingAd(), "") << "not on opening outside oppo";
    Step();
    Tap(screen->loseItButton.get());
    EXPECT_EQ(ShowingAd(), "game_out");
    EXPECT_EQ(hammer->GetProgression(), 0);
    EXPECT_FALSE(hammer->IsUnlocked());
    // Hammer is still locked, yet the offer moves on to Axe: losing an item passes it over instead
    // of offering it again next time.
    EXPECT_EQ(catalogue.save.NextUnlockableWeapon(), catalogue.Weapon("Axe"));
    EXPECT_EQ(progressionOver, 1);
}

TEST_F(UnlockScreens, TheMonsterIsPresentedInItsThirdFormOnTheStageLayerAndRoarsBeforeTheOffer) {
    CharacterType* rex = catalogue.Character("Rex");
    // Must come before Show, which needs the skin name and the registered template to create the
    // model.
    RegisterModel(rex);
    rex->progressionModelCameraPosition = {0, 3, 4};
    rex->progressionModelBrightness = 1.4f;
    AssetProgressionScreen* screen = BuildMonsterScreen();
    screen->Show(rex);
    ASSERT_TRUE(screen->gameObject()->activeSelf());
    EXPECT_FALSE(screen->buttonsGroup->activeSelf());
    ASSERT_TRUE(screen->_characterSkin);
    auto& forms = screen->_characterSkin->characterEvolutionTypes;
    EXPECT_FALSE(forms[0]->gameObject()->activeSelf());
    EXPECT_FALSE(forms[1]->gameObject()->activeSelf());
    // Forms are counted from zero, so index 2 is the third. The first two are off, which leaves
    // one form on stage.
    EXPECT_TRUE(forms[2]->gameObject()->activeSelf());
    int layer = engine::LayerMask::NameToLayer(AssetProgressionScreen::kModelLayer);
    EXPECT_EQ(forms[2]->gameObject()->layer, layer);
    EXPECT_EQ(forms[2]->transform()->GetChild(0)->gameObject()->layer, layer) << "the whole form";
    EXPECT_TRUE(forms[2]->GetComponentInChildren<engine::Animator>()->GetBool("Roaring"));
    EXPECT_EQ(screen->assetModelCamera->localPosition(), (engine::Vector3{0, 3, 4}));
    EXPECT_FLOAT_EQ(screen->assetImage->material->GetFloat("_Brightness"), 1.4f);
    EXPECT_EQ(screen->assetModelName->text, "Rex");
    EXPECT_TRUE(screen->assetModelBlock->activeSelf());
    // The two runs bracket the moment of the offer: hidden at 0.9, shown by 0.9 + 0.2 = 1.1. A
    // change to the length of the roar has to stay between these or move both.
    Run(0.9);
    EXPECT_FALSE(screen->buttonsGroup->activeSelf()) << "still roaring";
    Run(0.2);
    EXPECT_TRUE(screen->buttonsGroup->activeSelf());

    VideosWatchedAtOnce();
    // Tapped only now, because the button lies in the group that was hidden until the roar ended.
    Tap(screen->rvGetItButton.get());
    Step(3);
    EXPECT_TRUE(rex->IsUnlocked());
    EXPECT_EQ(catalogue.save.NextUnlockableCharacter(), catalogue.Character("Kong"));
    EXPECT_EQ(progressionOver, 1);
    EXPECT_FALSE(screen->gameObject()->activeSelf());
}

TEST_F(UnlockScreens, ShowingTheMonsterScreenAgainReplacesTheModel) {
    CharacterType* rex = catalogue.Character("Rex");
    RegisterModel(rex);
    AssetProgressionScreen* screen = BuildMonsterScreen();
    screen->Show(rex);
    // Hidden without taking or losing the item, so Rex is still the next monster and the second
    // Show presents him again.
    screen->gameObject()->SetActive(false);
    screen->Show(rex);
    // Gives the first model a frame to go away before the count; if it were kept, the stage would
    // have two children.
    Step();
    EXPECT_EQ(screen->assetModelRoot->transform()->childCount(), 1u);
}

TEST_F(UnlockScreens, WithNoNextMonsterTheMonsterScreenHandsOverAtOnce) {
    // Starter is unlocked from the start, so these three leave no monster to offer. No model is
    // registered either, as the screen should hand over without one.
    for (const char* n : {"Rex", "Kong", "Titan"}) catalogue.Character(n)->Unlock();
    AssetProgressionScreen* screen = BuildMonsterScreen();
    screen->Show(catalogue.Character("Rex"));
    EXPECT_EQ(progressionOver, 1);
    EXPECT_FALSE(screen->gameObject()->activeSelf());
}

TEST_F(UnlockScreens, TheHudOpensTheWeaponScreenAndThenTheWinScreen) {
    auto* host = engine::GameObject::Create("UIManager");
    // The manager wakes up once all its screens are assigned.
    host->SetActive(false);
    UIManager* ui = host->AddComponent<UIManager>();
    ui->weaponUnlockScreen = BuildWeaponScreen();
    auto* winObject = engine::CreateUIObject("WinScreen", canvas->transform())->gameObject();
    // Hidden to begin with, so finding it active later proves the handover.
    winObject->SetActive(false);
    ui->winScreen = winObject;
    ui->levelNumText = engine::CreateUIObject<engine::Text>("Level", canvas->transform());
    host->SetActive(true);
    Step();
    // The holder was given no weapon in this test, which is one of the cases where the weapon
    // screen closes at once. The win screen must therefore be up without another frame.
    ui->OpenWeaponUnlockScreen();  // nothing to offer: straight on
    EXPECT_TRUE(winObject->activeSelf());
    EXPECT_FALSE(ui->levelNumText->gameObject()->activeSelf());
}
