/*
 * Builds the world the UI tests run in and takes its process-wide parts down again. SetUp resets
 * the process, then opens the settings store and installs the channel and the input hook, and only
 * after that creates the ad manager, the currency manager and the canvas. Catalogue wires items,
 * rarity, meta assets and save slots together by raw pointer while its own members keep the
 * ownership. Data names pass through Unique, so two tests in one process do not share a value by
 * name. Tests then drive the screens with Tap and frame steps.
 */
#include "UiTestSupport.h"

#include "game/ads/NativeAdManger.h"
#include "game/foundation/DataProvider.h"
#include "game/foundation/GlobalDate.h"
#include "game/meta/CurrencyManager.h"
#include "game/persistence/DataBankSaver.h"
#include "game/persistence/SaveData.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/sdk/ChannelSdk.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIObjects.h"

using namespace game;

namespace ui_testing {
namespace {
// The ad manager with plain stand-ins for its screen references (the authored exit panel and
// tip live in content, above the game layer): areas for the native ad and the push view, a
// hidden exit panel, and a hidden tip template with its text child.
NativeAdManger* BuildPlainAdManager(IntScriptableData* currentLevel) {
    // The manager's references are all assigned between the start and the end of this batch, so
    // they are in place before Instance() is asked for at the end.
    engine::World::Get().BeginAwakeBatch();
    engine::Canvas* canvas = engine::CreateCanvas("NativeAdManger", 500);
    engine::Transform* root = canvas->transform();
    auto* manager = canvas->gameObject()->AddComponent<NativeAdManger>();
    manager->currentLevelData = currentLevel;
    manager->ysPlane = engine::CreateUIObject("ysPlane", root, engine::Vector2(0.5f, 0), engine::Vector2(1000, 340),
                                              engine::Vector2(0, 160));
    manager->m_push = engine::CreateUIObject("m_push", root, engine::Vector2(1, 0.5f), engine::Vector2(240, 240),
                                             engine::Vector2(-30, 20));
    engine::GameObject* exitPanel = engine::CreateUIObject("ExitPanel", root)->gameObject();
    exitPanel->SetActive(false);
    manager->exitPanel = exitPanel;
    engine::RectTransform* tip =
        engine::CreateUIObject("Tip", root, engine::Vector2(0.5f, 0.5f), engine::Vector2(900, 120));
    manager->tip_txt = engine::CreateUIObject<engine::Text>("Text", tip->transform());
    tip->gameObject()->SetActive(false);
    manager->p_tip = tip->gameObject();
    engine::World::Get().EndAwakeBatch();
    return NativeAdManger::Instance();
}
}  // namespace

// One counter serves all bases for the whole process, so the number counts calls: Unique("A") and
// then Unique("B") on a fresh counter give A_1 and B_2.
std::string Unique(const std::string& base) {
    static int counter = 0;
    return base + "_" + std::to_string(++counter);
}

// Items, meta and save keep addresses of this object's own members (common, onItemUnlocked, meta),
// so a Catalogue has to stay where it was built. The prefix is set before the body runs because
// the names and data keys below start with it.
Catalogue::Catalogue() : prefix(Unique("UiCat")) {
    common.name = prefix + "_Common";
    onItemUnlocked.name = prefix + "_onItemUnlocked";
    meta.name = prefix + "_MetaAssets";
    meta.onItemUnlocked = &onItemUnlocked;
    meta.rarities = {{&common, {300, engine::Color::White(), "Common"}}};
    auto add = [&](auto item, const std::string& name, UnlockableType type, bool always) {
        item->name = name;
        item->type = type;
        item->rarity = &common;
        item->isAlwaysUnlocked = always;
        item->t_name = name;
        item->progression.dataKey = prefix + "_" + name + "_Progression";
        item->isUnlocked.dataKey = prefix + "_" + name + "_Unlocked";
        // Taken before the move further down empties the unique_ptr. The pointer stays good when
        // items grows, since the vector moves the owners and not the assets.
        auto* raw = item.get();
        std::vector<MyUnlockableAsset*>* list = nullptr;
        for (auto& [t, l] : meta.unlockables)
            if (t == type) list = &l;
        // The first item of a type opens that type's list: Starter creates the Land list, and Rex
        // finds it. The pointer is read from back() after emplace_back, because growing the outer
        // vector can move the lists.
        if (!list) {
            meta.unlockables.emplace_back(type, std::vector<MyUnlockableAsset*>{});
            list = &meta.unlockables.back().second;
        }
        list->push_back(raw);
        items.push_back(std::move(item));
        return raw;
    };
    // Order matters here: the tests expect Kong to be the next monster once Rex is unlocked, and
    // Axe to be the next weapon after Hammer.
    for (const char* n : {"Starter", "Rex", "Kong", "Titan"}) {
        auto* c = add(std::make_unique<CharacterType>(), n, UnlockableType::Land, std::string(n) == "Starter");
        auto* character = static_cast<CharacterType*>(c);
        character->thirdEvolutionIcon = std::string("Evolution3_") + n;
        character->progressionEmpty = std::string("ProgressionEmpty_") + n;
        character->progressionFill = std::string("ProgressionFill_") + n;
        character->nameTagColor = {1, 0.5f, 0, 1};
        meta.unlockableCharacters.push_back(character);
    }
    for (const char* n : {"Club", "Hammer", "Axe"}) {
        auto* w = add(std::make_unique<UnlockableWeapon>(), n, UnlockableType::Weapon, std::string(n) == "Club");
        meta.weapons.push_back(static_cast<UnlockableWeapon*>(w));
    }
    save.name = prefix + "_PlayerMetaSave";
    save.metaAssets = &meta;
    // Slots and names are paired by position, so a new save value needs an entry in both arrays
    // and a higher loop bound. For i = 3 the value named after "EquippedWater" goes to
    // equippedWaterCharacterIndex. saveValues owns the data; save holds plain pointers.
    IntScriptableData** slots[] = {&save.nextUnlockableCharacterIndex, &save.nextUnlockableWeaponIndex,
                                   &save.equippedLandCharacterIndex,   &save.equippedWaterCharacterIndex,
                                   &save.equippedSkyCharacterIndex,    &save.equippedWeaponIndex};
    const char* names[] = {"NextCharacter", "NextWeapon",  "EquippedLand",
                           "EquippedWater", "EquippedSky", "EquippedWeapon"};
    for (int i = 0; i < 6; ++i) {
        saveValues.push_back(MakeData<IntScriptableData>(prefix + "_" + names[i], 0));
        *slots[i] = saveValues.back().get();
    }
}

// Takes the first item with that name and then checks its kind, so Character("Axe") gives null. A
// name used by both a monster and a weapon would hide the later one.
CharacterType* Catalogue::Character(const std::string& name) {
    for (auto& i : items)
        if (i->name == name) return dynamic_cast<CharacterType*>(i.get());
    return nullptr;
}

UnlockableWeapon* Catalogue::Weapon(const std::string& name) {
    for (auto& i : items)
        if (i->name == name) return dynamic_cast<UnlockableWeapon*>(i.get());
    return nullptr;
}

// Kept apart from the constructor because a Catalogue held by a fixture is built before SetUp has
// run. Meta goes first, since save refers to it.
void Catalogue::Initialize() {
    meta.Initialize();
    save.Initialize();
}

void UiFixture::SetUp() {
    // A fresh process first: its reset clears the world, so the fixture's scene comes after it.
    engine::Engine::Get().ResetProcess();
    EngineFixture::SetUp();
    engine::SettingsStore::Open(dir.File("settings.db"));
    engine::Debug::ClearHistory();
    bridge = std::make_shared<engine::DesktopChannelBridge>(engine::ChannelConfig::Defaults(), dir.path());
    engine::ChannelSdk::Install(bridge);
    engine::Input::InstallFrameHook();
    // These statics outlive a test and TearDown leaves them alone, so a test that switches the
    // channel relies on this reset for the next one.
    GlobalDate::channel = "oppo";
    GlobalDate::isOpenBanner = false;
    GlobalDate::gameState = GlobalDate::GameState::NONE;
    engine::Camera::screenWidth = 1080;
    engine::Camera::screenHeight = 1920;

    currentLevel = MakeData<IntScriptableData>("CurrentLevel", 0);
    ads = BuildPlainAdManager(currentLevel.get());
    money = MakeData<IntScriptableData>("Total Money", 0);
    sendDuration = MakeData<FloatScriptableData>("SendDuration", 0.5f);
    auto* economy = engine::GameObject::Create("Economy");
    // Stays inactive until both references are set, so the manager becomes active with its data in
    // place.
    economy->SetActive(false);
    currency = economy->AddComponent<CurrencyManager>();
    currency->currency = money.get();
    currency->giveMoneySendDuration = sendDuration.get();
    economy->SetActive(true);
    canvas = engine::CreateCanvas("UI");
    Step();
}

// The base goes first, so the channel and the settings store are still there while it runs.
void UiFixture::TearDown() {
    EngineFixture::TearDown();
    engine::ChannelSdk::Install(nullptr);
    engine::SettingsStore::Close();
    engine::Camera::screenWidth = 540;
    engine::Camera::screenHeight = 960;
}

// Press and release fall on separate frames and use one position, worked out before the press. A
// null button records a fatal failure but leaves only Tap; the calling test runs on.
void UiFixture::Tap(engine::Button* button) {
    ASSERT_NE(button, nullptr);
    engine::Vector2 at = button->GetComponent<engine::RectTransform>()->screenRect().center();
    engine::Input::FeedPointerDown(at);
    Step();
    engine::Input::FeedPointerUp(at);
    Step();
}

// Counts entries, not occurrences: a line holding the text twice adds one. The match is
// case-sensitive.
int UiFixture::LogLinesWith(const std::string& text) const {
    int n = 0;
    for (const auto& entry : engine::Debug::History())
        if (entry.second.find(text) != std::string::npos) ++n;
    return n;
}

}  // namespace ui_testing
