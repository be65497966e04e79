/*
 * Registers the world's asset types and templates, and checks that the levels can be played. The
 * checks share one error list: each appends a message and carries on where it can, so a single run
 * reports many faults. Success is judged by whether the list grew, not by whether it is empty.
 * Levels are built, checked and released one by one, then the tuning and data-bank checks run once
 * over the declared assets.
 */
#include "content/world/WorldContent.h"

#include <map>

#include "content/player/PlayerAssets.h"
#include "content/player/PlayerContent.h"
#include "content/world/WorldBuildings.h"
#include "content/world/WorldContentAssets.h"
#include "content/world/WorldLevels.h"
#include "content/world/WorldPickups.h"
#include "content/world/WorldScenery.h"
#include "game/audio/TransformExtensions.h"
#include "game/level/EndSection.h"
#include "game/world/Level.h"
#include "game/meta/MyUnlockableAsset.h"
#include "game/persistence/GameParams.h"
#include "platform/core/Templates.h"
#include "platform/core/World.h"
#include "platform/loop/Time.h"
#include "platform/spline/SplineComputer.h"

namespace content {

void RegisterWorldContent() {
    RegisterWorldContentAssetTypes();
    RegisterWorldEffectTemplates();
    RegisterPickupTemplates();
    RegisterSceneryTemplates();
    RegisterBuildingTemplates();
    RegisterLevelTemplates();
}

namespace {

void ValidateTrack(engine::GameObject* level, const std::string& label, std::vector<std::string>& errors) {
    // Looks at immediate children only, so a tagged spline deeper in the tree counts as missing.
    engine::Transform* child = game::TransformExtensions::FindImmediateChildWithTag(level->transform(), "LevelSpline");
    if (!child) {
        errors.push_back(label + ": no immediate child is tagged \"LevelSpline\"");
        return;
    }
    auto* spline = child->gameObject()->GetComponent<engine::SplineComputer>();
    // Two points are the least that make a track. Both early returns also protect the trigger
    // loop, which needs the spline.
    if (!spline || spline->pointCount() < 2) {
        errors.push_back(label + ": the child tagged \"LevelSpline\" ('" + child->gameObject()->name +
                         "') carries no track spline");
        return;
    }
    // One trigger with either kind of callback is enough. What the callback does is not checked.
    bool endTrigger = false;
    for (const engine::SplineTrigger& t : spline->triggers)
        endTrigger = endTrigger || !t.onCross.empty() || !t.onUserCross.empty();
    if (!endTrigger)
        errors.push_back(label +
                         ": nothing on the track calls the end of the level (no spline trigger with a callback)");
}

void ValidateEndSection(engine::GameObject* level, const std::string& label, std::vector<std::string>& errors) {
    auto* end = level->GetComponentInChildren<game::EndSection>(true);
    if (!end) {
        errors.push_back(label + ": no EndSection");
        return;
    }
    // Empty slots in the list are not counted, so a section holding nothing but nulls is reported
    // like one with no zones.
    int zones = 0;
    for (auto& m : end->multipliers) zones += m ? 1 : 0;
    if (zones == 0) errors.push_back(label + ": its EndSection has no score-multiplier zone");
}

void ValidateThresholds(std::vector<std::string>& errors) {
    auto& reg = engine::AssetRegistry::Get();
    for (const std::string& name : reg.DeclaredNamesOfType("PlayerTuning")) {
        auto* t = reg.TryFind<PlayerTuning>(name);
        if (!t) continue;
        // Equal thresholds fail too: 50 and 50 is reported, 50 and 51 passes.
        if (t->amountRequiredToReachSecondEvolution >= t->amountRequiredToReachThirdEvolution)
            errors.push_back("player tuning '" + name + "': the second form's threshold (" +
                             std::to_string(t->amountRequiredToReachSecondEvolution) + ") must be below the third's (" +
                             std::to_string(t->amountRequiredToReachThirdEvolution) + ")");
    }
}

// Data-bank keys are shared by name: two accessors of one value type on the same key would be
// the same value.
void ValidateAccessorKeys(std::vector<std::string>& errors) {
    auto& reg = engine::AssetRegistry::Get();
    // One map per value type, from key to first owner. The same key may serve one int and one bool
    // without a clash.
    std::map<std::string, std::string> ints, bools;
    // A value asset's own name is its key, so these are entered first and items are then checked
    // against them.
    for (const std::string& n : reg.DeclaredNamesOfType("IntScriptableData")) ints[n] = "the value asset '" + n + "'";
    for (const std::string& n : reg.DeclaredNamesOfType("BoolScriptableData")) bools[n] = "the value asset '" + n + "'";
    auto claim = [&](std::map<std::string, std::string>& keys, const std::string& key, const std::string& owner) {
        // Accessors without a key are skipped; otherwise the second blank one would be reported as
        // a duplicate.
        if (key.empty()) return;
        // emplace leaves an existing entry alone, so a third user of a key is also reported
        // against the first owner.
        auto [it, fresh] = keys.emplace(key, owner);
        if (!fresh) errors.push_back("data-bank key '" + key + "' is used by " + it->second + " and by " + owner);
    };
    for (const char* type : {"CharacterType", "UnlockableWeapon"})
        for (const std::string& name : reg.DeclaredNamesOfType(type)) {
            auto* item = reg.TryFind<game::MyUnlockableAsset>(name);
            if (!item) continue;
            // Both counters go into the int map, so an item that reuses one key for its own
            // progression and watchedRv is caught as well.
            claim(ints, item->progression.dataKey, "'" + name + "'.progression");
            claim(ints, item->watchedRv.dataKey, "'" + name + "'.watchedRv");
            claim(bools, item->isUnlocked.dataKey, "'" + name + "'.isUnlocked");
        }
}

}  // namespace

bool ValidateLevel(const game::Level& level, const std::string& label, std::vector<std::string>& errors) {
    // The list may already hold messages from earlier levels, so only growth from here on counts
    // against this one.
    const size_t before = errors.size();
    // A level built only to be checked is released again: the game builds it when it plays it,
    // and every level's tree kept from the start would stay resident for nothing.
    const bool builtBefore = engine::Templates::IsBuilt(level.levelTemplate);
    engine::GameObject* root = nullptr;
    // A failed build becomes a message, which lets the caller go on to the next level.
    try {
        root = engine::Templates::Get(level.levelTemplate);
    } catch (const std::exception& e) {
        errors.push_back(label + ": its template '" + level.levelTemplate + "' does not build: " + e.what());
        return false;
    }
    if (!root) {
        errors.push_back(label + ": its template '" + level.levelTemplate + "' builds nothing");
        return false;
    }
    // The two checks are independent: a level with a bad track still has its end section examined.
    ValidateTrack(root, label, errors);
    ValidateEndSection(root, label, errors);
    // A template that was already built may be in use elsewhere, so it is left alone. root must
    // not be used after the release.
    if (!builtBefore) engine::Templates::Release(level.levelTemplate);
    return errors.size() == before;
}

bool ValidateLevels(std::vector<std::string>& errors) {
    const size_t before = errors.size();
    // The levels hold the player content's weapon pick-ups: build them as the game does.
    RegisterPlayerContent();
    game::GameParams* params = nullptr;
    // Without the parameters there is no level list, so this is one of two failures that end the
    // whole run early.
    try {
        params = game::GameParams::Instance();
    } catch (const std::exception& e) {
        errors.push_back(std::string("Config/GameParams does not load: ") + e.what());
        return false;
    }
    if (!params) {
        errors.push_back("Config/GameParams is missing: there are no levels");
        return false;
    }
    for (size_t i = 0; i < params->levels.size(); ++i) {
        const game::Level* level = params->levels[i];
        // Messages count levels from 1, so index 2 reads "level 3". The result is ignored because
        // the final size comparison covers it.
        ValidateLevel(*level, "level " + std::to_string(i + 1) + " '" + level->name + "'", errors);
        // Each checked level goes now, not at the end of the first frame: one level at a time
        // is resident while they are checked.
        engine::World::Get().ProcessDestroyQueue(engine::Time::time());
    }
    ValidateThresholds(errors);
    ValidateAccessorKeys(errors);
    return errors.size() == before;
}

}  // namespace content
