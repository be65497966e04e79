// Copies every tree the game copies at run time (the registered templates: levels, pickups,
// effects, scenery, monsters, weapons, UI cards; and the main scene's own trees, whose screens
// hold templates of their own) and checks that no copy keeps a reference into its source.
// Debug builds (the asan suite) see every Ref and Callback copied along: Instantiate itself
// fails on one that a component does not declare. Every build also scans each copied
// component's own bytes for an id of the source tree (a plain field left undeclared).
#include <malloc.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <unordered_set>
#include <vector>

#include "content/Content.h"
#include "game/foundation/DataBankAssets.h"
#include "game/ads/NativeAdManger.h"
#include "game/level/GameManager.h"
#include "game/ui/UIGallery.h"
#include "game/ui/UIGalleryPage.h"
#include "game/ui/UIIncrementalPanel.h"
#include "platform/audio/Audio.h"
#include "platform/core/Assets.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/loop/Application.h"
#include "platform/loop/MonoBehaviour.h"
#include "platform/loop/SceneManager.h"
#include "platform/sdk/ChannelSdk.h"
#include "platform/sdk/DesktopChannelBridge.h"
#include "platform/store/SettingsStore.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"
#include "GameContentOnce.h"

namespace {

using engine::Component;
using engine::GameObject;
using engine::ObjectId;

void CollectIds(const GameObject* g, std::unordered_set<ObjectId>& ids) {
    ids.insert(g->GetInstanceID());
    for (auto& c : g->components()) ids.insert(c->GetInstanceID());
    for (engine::Transform* child : g->transform()->children()) CollectIds(child->gameObject(), ids);
}

// Source and copy components side by side (the copy skips what was being destroyed).
void PairComponents(const GameObject* source, const GameObject* copy,
                    std::vector<std::pair<const Component*, Component*>>& out) {
    size_t next = 0;
    for (auto& c : source->components()) {
        if (c->IsDestroyRequested()) continue;
        if (next < copy->components().size()) out.emplace_back(c.get(), copy->components()[next++].get());
    }
    const auto& from = source->transform()->children();
    const auto& to = copy->transform()->children();
    for (size_t i = 0; i < from.size() && i < to.size(); ++i)
        PairComponents(from[i]->gameObject(), to[i]->gameObject(), out);
}

class IntoSource final : public engine::ReferenceVisitor {
public:
    explicit IntoSource(const std::unordered_set<ObjectId>& source) : source_(source) {}
    void Id(ObjectId& id) override { found += source_.count(id); }
    size_t found = 0;

private:
    const std::unordered_set<ObjectId>& source_;
};

// What of the copy still points into the source: declared references, and words of a
// component's own storage that hold a source id.
std::vector<std::string> PointsIntoSource(const GameObject* source, const GameObject* copy) {
    std::unordered_set<ObjectId> ids;
    CollectIds(source, ids);
    std::vector<std::pair<const Component*, Component*>> pairs;
    PairComponents(source, copy, pairs);
    std::vector<std::string> faults;
    for (auto [original, c] : pairs) {
        IntoSource declared(ids);
        c->VisitReferences(declared);
        if (declared.found) faults.push_back(std::string(c->TypeName()) + " (declared)");
        // Each component is an allocation of its own, starting at its most derived object. A
        // word that holds the same source id in the original and in the copy is a copied field
        // (unused bytes, such as a short string's spare room, hold unrelated leftovers).
        const auto* from = static_cast<const unsigned char*>(dynamic_cast<const void*>(original));
        const auto* to = static_cast<const unsigned char*>(dynamic_cast<void*>(c));
        const size_t size = malloc_usable_size(const_cast<void*>(static_cast<const void*>(to)));
        for (size_t at = 0; at + sizeof(ObjectId) <= size; at += alignof(ObjectId)) {
            ObjectId word, was;
            std::memcpy(&word, to + at, sizeof word);
            std::memcpy(&was, from + at, sizeof was);
            if (word == was && ids.count(word)) {
                faults.push_back(std::string(c->TypeName()) + " on " + c->gameObject()->name + " at byte " +
                                 std::to_string(at));
                break;
            }
        }
    }
    return faults;
}

class CloneReferences : public testing_support::EngineFixture {
protected:
    static void SetUpTestSuite() { content_testing::LoadGameContentOnce(); }
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Application::SetPersistentDataPath(dir.path());
        engine::SettingsStore::Open(dir.File("settings.db"));
        bridge = std::make_shared<engine::DesktopChannelBridge>(engine::ChannelConfig::Defaults(), dir.path());
        engine::ChannelSdk::Install(bridge);
        engine::Input::InstallFrameHook();
        engine::Audio::Initialize(engine::AudioBackendKind::Silent);
        game::GameManager::OnGameLoad();
        // Copies go under an inactive holder: they never wake, so copying has no side effects.
        holder = GameObject::Create("Copies");
        holder->SetActive(false);
    }
    void TearDown() override {
        EngineFixture::TearDown();
        engine::Templates::ClearBuilt();
        engine::ChannelSdk::Install(nullptr);
        engine::SettingsStore::Close();
    }
    void ExpectCopiesCleanly(const GameObject* source, const std::string& what) {
        GameObject* copy = nullptr;
        try {
            copy = engine::Instantiate(source, holder->transform());
        } catch (const std::exception& e) {
            ADD_FAILURE() << what << ": " << e.what();
            return;
        }
        for (const std::string& fault : PointsIntoSource(source, copy))
            ADD_FAILURE() << what << ": the copy of " << fault << " points into the source";
        ++copies;
    }

    testing_support::TempDir dir;
    std::shared_ptr<engine::DesktopChannelBridge> bridge;
    GameObject* holder = nullptr;
    int copies = 0;
};

// The scan itself: a component that leaves a reference into its tree undeclared is found.
TEST_F(CloneReferences, AnUndeclaredReferenceIntoTheTreeIsFound) {
    struct Forgets : engine::MonoBehaviour {
        engine::Ref<engine::Transform> forgotten;
    };
    auto* tmpl = GameObject::Create("Forgetful");
    auto* child = GameObject::Create("Child", tmpl->transform());
    tmpl->AddComponent<Forgets>()->forgotten = child->transform();
    GameObject* copy = nullptr;
    try {
        copy = engine::Instantiate(tmpl, holder->transform());
    } catch (const std::logic_error&) {
        // Debug builds refuse it outright; the copy stands all the same.
    }
    if (!copy) copy = holder->transform()->GetChild(0)->gameObject();
    EXPECT_EQ(PointsIntoSource(tmpl, copy).size(), 1u);
}

TEST_F(CloneReferences, EveryRegisteredTemplateCopiesWithNothingPointingBackIntoIt) {
    const std::vector<std::string> names = engine::Templates::Names();
    ASSERT_GT(names.size(), 20u) << "the content registers its templates";
    for (const std::string& name : names) {
        ExpectCopiesCleanly(engine::Templates::Get(name), "template " + name);
        // Level trees are big: let each go before the next is built.
        Step();
    }
    EXPECT_EQ(copies, static_cast<int>(names.size()));
}

// The trees the game copies out of the main scene itself (the rest of its copies come from
// the templates above).
TEST_F(CloneReferences, TheMainScenesOwnCopySourcesCopyWithNothingPointingBackIntoThem) {
    engine::SceneManager::LoadSceneNow(content::kMainScene);
    Step(2);
    holder = GameObject::Create("Copies");
    holder->SetActive(false);
    engine::World& world = engine::World::Get();
    std::vector<std::pair<const GameObject*, std::string>> sources;
    for (auto* gallery : world.FindObjectsOfType<game::UIGallery>(true)) {
        if (gallery->categoryTabTemplate) sources.emplace_back(gallery->categoryTabTemplate.get(), "gallery tab");
        if (gallery->pageTemplate) sources.emplace_back(gallery->pageTemplate.get(), "gallery page");
        if (gallery->paginationRoot && gallery->paginationRoot->childCount() > 0)
            sources.emplace_back(gallery->paginationRoot->GetChild(0)->gameObject(), "gallery page dot");
    }
    for (auto* page : world.FindObjectsOfType<game::UIGalleryPage>(true))
        if (page->itemTemplate) sources.emplace_back(page->itemTemplate.get(), "gallery item");
    for (auto* panel : world.FindObjectsOfType<game::UIIncrementalPanel>(true))
        if (panel->buttonTemplate) sources.emplace_back(panel->buttonTemplate.get(), "upgrade card");
    for (auto* ads : world.FindObjectsOfType<game::NativeAdManger>(true))
        if (ads->p_tip) sources.emplace_back(ads->p_tip.get(), "ad tip");
    ASSERT_GE(sources.size(), 4u) << "the gallery, the upgrade panel and the ad tip are in the main scene";
    for (auto& [source, what] : sources) ExpectCopiesCleanly(source, what);
}

}  // namespace
