/*
 * Drives the monster offer screen, its video player and the gallery through a simulated UI, with
 * clips whose pixels tell which frame is on show. A fixture builds the game manager first, then
 * the screen, because the environment of the current level decides which clip plays. The screen is
 * opened, then closed or paid for with a video, and the tests read the game state and the player's
 * character afterwards. The clips share one painting counter, which shows when a frame is painted
 * afresh. The gallery tests need no level: they set index values and compare the selection with
 * the catalogue.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "game/level/GameManager.h"
#include "game/world/Level.h"
#include "game/persistence/GameParams.h"
#include "game/player/Character_Controller.h"
#include "game/ui/SuperMonsterScreen.h"
#include "game/ui/UIGallery.h"
#include "game/ui/VideoClip.h"
#include "game/ui/VideoPlayer.h"
#include "platform/core/Log.h"
#include "platform/core/Templates.h"
#include "platform/render/Material.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/UIObjects.h"
#include "support/ExpectLogged.h"

using namespace game;
using ui_testing::MakeData;
using ui_testing::MakeEvent;

namespace {
// A clip whose every pixel of frame i holds i in its red channel, counting its paintings.
std::unique_ptr<VideoClip> NumberedClip(int frames, float rate, int* paintings) {
    // The source keeps the raw counter pointer, so the counter has to stay valid for as long as
    // the clip may paint.
    auto clip = std::make_unique<VideoClip>();
    clip->width = 4;
    clip->height = 4;
    clip->frameCount = frames;
    clip->frameRate = rate;
    // Dividing by 255 lets the index come back whole from the stored pixel: frame 3 is written as
    // 3/255 and FrameShown reads 3. That holds for indices up to 255.
    clip->source = [paintings](int index, engine::Texture& t) {
        ++*paintings;
        for (int y = 0; y < t.height; ++y)
            for (int x = 0; x < t.width; ++x) t.SetPixel(x, y, {index / 255.f, 0, 0, 1});
    };
    return clip;
}
// With no texture the answer is -1, which can't be mistaken for frame 0.
int FrameShown(const engine::RawImage* image) {
    return image->texture ? static_cast<int>(image->texture->pixels[0]) : -1;
}

// One level per environment, each an empty template.
GameParams& Levels() {
    // Built on the first call and shared by later ones, so the template and the asset are
    // registered once per process. The levels are static because the list stores raw pointers to
    // them. Their order matters: StartLevel's index 0 is land, 1 water, 2 sky.
    static GameParams* params = [] {
        engine::Templates::Register("UiTest_EmptyLevel", [] { return engine::GameObject::Create("Level"); });
        auto p = std::make_unique<GameParams>();
        static Level land, water, sky;
        land.environmentType = EnvironmentType::Land;
        water.environmentType = EnvironmentType::Water;
        sky.environmentType = EnvironmentType::Sky;
        for (Level* l : {&land, &water, &sky}) {
            l->levelTemplate = "UiTest_EmptyLevel";
            p->levels.push_back(l);
        }
        // The registry takes ownership here; the function hands out a plain pointer to the
        // registered asset.
        return static_cast<GameParams*>(engine::AssetRegistry::Get().Add("Config/GameParams", std::move(p)));
    }();
    return *params;
}

class TryScreen : public ui_testing::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        Levels();
        catalogue.Initialize();
        land = NumberedClip(4, 10, &paintings);
        water = NumberedClip(4, 10, &paintings);
        sky = NumberedClip(4, 10, &paintings);
    }
    // Brings a game manager to the point where it waits for the tap, on the level at the given
    // index. The ASSERT at the end leaves only this helper when it fails; the calling test goes
    // on.
    void StartLevel(int index) {
        GameManager::SetInitializedMeta(true);
        auto* gmObject = engine::GameObject::Create("GameManager");
        // Inactive while its fields are set, so that start-up finds the level data and the
        // controller in place.
        gmObject->SetActive(false);
        gm = gmObject->AddComponent<GameManager>();
        gm->testing = true;
        level = MakeData<IntScriptableData>("CurrentLevel", index);
        gm->currentLevelData = level.get();
        gm->charCon = engine::GameObject::Create("Player")->AddComponent<Character_Controller>();
        gmObject->SetActive(true);
        Run(0.1);  // its start-up sequence: the level waits for the tap
        ASSERT_EQ(gm->gameState, GameManager::GameState::WaitingToStart);
    }
    // Returns the screen still inactive, since OnOpen is what shows it. The screen gets raw clip
    // pointers and the fixture keeps the clips alive.
    SuperMonsterScreen* Build() {
        auto* rect = engine::CreateUIObject("TryScreen", canvas->transform());
        rect->gameObject()->SetActive(false);
        auto* screen = rect->gameObject()->AddComponent<SuperMonsterScreen>();
        auto* image = engine::CreateUIObject<engine::RawImage>("Video", rect->transform());
        auto* player = image->gameObject()->AddComponent<VideoPlayer>();
        player->targetImage = image;
        screen->videoPlayer = player;
        screen->landClip = land.get();
        screen->waterClip = water.get();
        screen->skyClip = sky.get();
        return screen;
    }

    ui_testing::Catalogue catalogue;
    std::unique_ptr<VideoClip> land, water, sky;
    std::unique_ptr<IntScriptableData> level;
    int paintings = 0;
    GameManager* gm = nullptr;
};
}  // namespace

// Index 1 is the water level, so the water clip must be chosen and already be playing.
TEST_F(TryScreen, ThePreviewFollowsTheLevelsEnvironment) {
    StartLevel(1);  // the water level
    SuperMonsterScreen* screen = Build();
    screen->OnOpen(catalogue.Character("Titan"));
    EXPECT_TRUE(screen->gameObject()->activeSelf());
    EXPECT_EQ(screen->videoPlayer->clip, water.get());
    EXPECT_TRUE(screen->videoPlayer->isPlaying());
    EXPECT_EQ(screen->character, catalogue.Character("Titan"));
}

// Titan was merely offered: closing starts the run, but the controller must not hold him.
TEST_F(TryScreen, ClosingStartsTheRunWithThePlayersOwnMonster) {
    StartLevel(0);
    SuperMonsterScreen* screen = Build();
    screen->OnOpen(catalogue.Character("Titan"));
    screen->OnClose();
    EXPECT_FALSE(screen->gameObject()->activeSelf());
    EXPECT_EQ(gm->gameState, GameManager::GameState::Playing);
    EXPECT_NE(gm->charCon->Character(), catalogue.Character("Titan"));
}

TEST_F(TryScreen, AWatchedVideoStartsTheRunWithTheOfferedMonster) {
    // The test catalogue's monsters have no model: the controller says so and keeps the monster.
    testing_support::ExpectLogged noModel(testing_support::ExpectLogged::kErrors,
                                          "Character 'Titan' has no model template");
    StartLevel(2);
    SuperMonsterScreen* screen = Build();
    screen->OnOpen(catalogue.Character("Titan"));
    EXPECT_EQ(screen->videoPlayer->clip, sky.get());
    // Has to come before the click, so that the video requested by OnClickTry counts as watched
    // without a real one.
    VideosWatchedAtOnce();
    screen->OnClickTry();
    EXPECT_EQ(gm->gameState, GameManager::GameState::WaitingToStart) << "nothing before the video pays";
    // The reward arrives in a later frame, not inside OnClickTry, hence the check before these
    // steps and the ones after.
    Step(2);
    EXPECT_FALSE(screen->gameObject()->activeSelf());
    EXPECT_EQ(gm->gameState, GameManager::GameState::Playing);
    EXPECT_EQ(gm->charCon->Character(), catalogue.Character("Titan"));
}

// At 10 frames per second each frame lasts 0.1 s. After 0.30 s frame 3 is up and frames 0 to 3
// have been painted, 4 in all. At 0.40 s index 4 wraps to 0 in the four-frame clip, which costs a
// fifth painting because the first frame 0 was not kept.
TEST_F(TryScreen, AVideoPlayerShowsFramesByRealTimeLoopingAndKeepsOnlyTheFrameShown) {
    auto* image = engine::CreateUIObject<engine::RawImage>("Video", canvas->transform());
    auto* player = image->gameObject()->AddComponent<VideoPlayer>();
    player->targetImage = image;
    player->clip = land.get();
    player->Play();
    EXPECT_EQ(FrameShown(image), 0);
    Step(6, 0.05);  // 0.30 s at 10 frames per second
    EXPECT_EQ(FrameShown(image), 3);
    EXPECT_EQ(paintings, 4);
    Step(2, 0.05);
    EXPECT_EQ(FrameShown(image), 0) << "looped";
    // Only the frame shown keeps its pixels (a whole clip was megabytes); one shown again is
    // painted again by the source (the game's reads it back from the data folder).
    EXPECT_EQ(land->PaintedFrames(), 1);
    EXPECT_EQ(paintings, 5);
    // Another full second, two and a half loops, to show that painted frames don't pile up.
    Step(20, 0.05);
    EXPECT_EQ(land->PaintedFrames(), 1);
    player->Stop();
    Step(3, 0.05);
    EXPECT_FALSE(player->isPlaying());
    // Out of sight, the clip keeps no painted frames; shown again, it paints what it shows.
    image->gameObject()->SetActive(false);
    EXPECT_EQ(land->PaintedFrames(), 0);
    image->gameObject()->SetActive(true);
    // Counted after reactivation and just before Play. The single 0.05 s step is half a frame
    // long, so exactly one painting is due.
    const int paintedBefore = paintings;
    player->Play();
    Step(1, 0.05);
    EXPECT_EQ(land->PaintedFrames(), 1);
    EXPECT_EQ(paintings, paintedBefore + 1);
}

class Gallery : public ui_testing::UiFixture {};

// Index 2 of the land list is Kong and index 1 of the weapons is Hammer. A category change raises
// the tab event once; a refused one leaves both the category and the count alone.
TEST_F(Gallery, TheSelectionIsTheSelectedIndexOfTheShownCategory) {
    ui_testing::Catalogue catalogue;
    catalogue.meta.Initialize();
    auto* g = engine::GameObject::Create("Gallery");
    g->SetActive(false);
    auto* gallery = g->AddComponent<UIGallery>();
    auto land = MakeData<IntScriptableData>("SelectedLand", 2);
    auto weapon = MakeData<IntScriptableData>("SelectedWeapon", 1);
    auto tab = MakeEvent<ScriptableEvent<>>("OnCurrentTabChanged");
    int tabs = 0;
    // The address and the number 1 identify this listener; the removal below passes the same pair
    // with no function.
    tab->AddOnInvoked(engine::Callback<>::Lambda(&tabs, 1, [&tabs] { ++tabs; }));
    gallery->selectedLandCharacterData = land.get();
    gallery->selectedWeaponData = weapon.get();
    gallery->onCurrentTabChanged = tab.get();
    g->SetActive(true);

    EXPECT_EQ(gallery->GetSelection(), catalogue.Character("Kong"));
    gallery->GoToCategory(UnlockableType::Weapon);
    EXPECT_EQ(tabs, 1);
    EXPECT_EQ(gallery->GetSelection(), catalogue.Weapon("Hammer"));
    gallery->GoToCategory(UnlockableType::Sky);  // this catalogue has no sky monsters
    EXPECT_EQ(gallery->CurrentCategory(), UnlockableType::Weapon) << "no tab, no change";
    EXPECT_EQ(tabs, 1);
    // An index beyond the list must give null rather than read outside it.
    weapon->SetValue(9);
    EXPECT_EQ(gallery->GetSelection(), nullptr) << "an index past the list";
    tab->RemoveOnInvoked(engine::Callback<>::Lambda(&tabs, 1, nullptr));
    // Destroyed while the index values and the event are still alive, because the gallery holds
    // raw pointers to them.
    engine::Object::Destroy(g);
}

// With no selection data assigned, the gallery falls back to the equipped indices of the save.
// Both are 0 here, the first entry of each list: Starter and Club.
TEST_F(Gallery, UnwiredSelectionsAreTheMetaSavesIndexValues) {
    ui_testing::Catalogue catalogue;
    catalogue.Initialize();
    catalogue.save.equippedLandCharacterIndex->SetValue(0);
    catalogue.save.equippedWeaponIndex->SetValue(0);
    auto* gallery = engine::GameObject::Create("Gallery")->AddComponent<UIGallery>();
    EXPECT_EQ(gallery->GetSelection(), catalogue.Character("Starter"));
    gallery->GoToCategory(UnlockableType::Weapon);
    EXPECT_EQ(gallery->GetSelection(), catalogue.Weapon("Club"));
    engine::Object::Destroy(gallery->gameObject());
}
