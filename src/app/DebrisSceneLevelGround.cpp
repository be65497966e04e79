/*
 * Turns the ground of one game level into plain boxes: it takes the level's template, walks the
 * box colliders under its spline bands and copies out each one's centre, size and rotation. The
 * template is only borrowed, so one that was not built before the call is released again before
 * the boxes are handed back.
 */
#include "app/DebrisSceneLevelGround.h"

#include "game/world/Level.h"
#include "game/persistence/GameParams.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/core/World.h"
#include "platform/loop/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/spline/SplineBoxColliders.h"

namespace app {

bool LevelGroundBoxes(int levelNumber, std::vector<debris_scene::GroundBox>& boxes, std::string& error) {
    boxes.clear();
    game::GameParams* params = game::GameParams::Instance();
    const int count = params ? static_cast<int>(params->levels.size()) : 0;
    // Level numbers count from 1 and the list from 0, so level 1 reads levels[0]. An empty slot is
    // refused with the same message as a number out of range.
    if (levelNumber < 1 || levelNumber > count || !params->levels[static_cast<size_t>(levelNumber - 1)]) {
        error = "--ground level:" + std::to_string(levelNumber) + ": the game has levels 1 to " + std::to_string(count);
        return false;
    }
    const std::string name = params->levels[static_cast<size_t>(levelNumber - 1)]->levelTemplate;
    const bool builtBefore = engine::Templates::IsBuilt(name);
    engine::GameObject* level = engine::Templates::Get(name);
    for (engine::SplineBoxColliders* band : level->GetComponentsInChildren<engine::SplineBoxColliders>(true))
        for (engine::BoxCollider* box : band->GetComponentsInChildren<engine::BoxCollider>(true)) {
            engine::Transform* t = box->transform();
            // A mirrored axis has a negative scale; the absolute value keeps the size positive, so
            // size 2 at scale -3 gives 6.
            boxes.push_back({t->TransformPoint(box->center()), glm::abs(box->size() * t->lossyScale()), t->rotation()});
        }
    // A template that was already built stays. The boxes hold copies, so they outlive the release.
    if (!builtBefore) {
        engine::Templates::Release(name);
        engine::World::Get().ProcessDestroyQueue(engine::Time::time());
    }
    if (boxes.empty()) {
        error = "--ground level:" + std::to_string(levelNumber) + ": the level has no ground colliders (a water level)";
        return false;
    }
    return true;
}

}  // namespace app
