#pragma once
// Keeps the camera's view of the monster free of flying debris. Each smash hands its pieces over
// for a few seconds; a piece that comes between the camera and the monster (nearer than the
// monster, over its outline on screen) is turned aside; one in front of the monster's body, or
// over its outline close to the lens where it would fill the screen, is taken out of sight.
#include <cstdint>
#include <vector>

#include "game/foundation/Singletons.h"
#include "platform/core/Math.h"

namespace engine {
class Camera;
class Renderer;
class RigidRoot;
class Transform;
}  // namespace engine

namespace game {

class DebrisSightKeeper : public MonoSingleton<DebrisSightKeeper> {
public:
    ENGINE_TYPE_NAME(DebrisSightKeeper)
    ENGINE_REFERENCES(MonoSingleton<DebrisSightKeeper>, sightCamera, target, watched_)
    engine::Ref<engine::Camera> sightCamera;
    engine::Ref<engine::Transform> target;  // the monster (its enabled renderers give its outline)
    float watchSeconds = 4.f;               // how long a smash's pieces are looked after
    float asideSpeed = 7.f;                 // m/s sideways, away from the middle of the monster
    float outlineMargin = 0.04f;            // of the screen, around the monster's outline
    // A piece nearer than this part of the monster's distance is hidden instead of turned aside.
    float hideNearerThan = 0.45f;

    void Watch(engine::RigidRoot* root);
    void Update() override;
    int turnedAside() const { return turnedAside_; }
    int hidden() const { return hidden_; }

private:
    struct Watched {
        ENGINE_FIELD_REFERENCES(root, shapes)
        engine::Ref<engine::RigidRoot> root;
        double since;
        // Each piece's renderer (where it is seen), in the order of the root's pieces: looked up
        // once, a piece keeps its renderer.
        std::vector<engine::Ref<engine::Renderer>> shapes;
    };
    // The renderers on the monster and below it (disabled and inactive ones too), in the order
    // GetComponentsInChildren lists them: listed again when the monster's tree changes, as the
    // outline is measured every frame and the monster is dozens of objects. A copy starts empty.
    struct TargetRenderers {
        engine::Ref<engine::Transform> of;
        std::uint64_t structureVersion = 0;
        std::vector<engine::Ref<engine::Renderer>> renderers;
        TargetRenderers() = default;
        TargetRenderers(const TargetRenderers&) {}
        TargetRenderers& operator=(const TargetRenderers&) { return *this; }
    };
    const std::vector<engine::Ref<engine::Renderer>>& RenderersOf(engine::Transform& t);
    std::vector<Watched> watched_;
    TargetRenderers targetRenderers_;
    int turnedAside_ = 0, hidden_ = 0;
};

}  // namespace game
