#pragma once
// A synthetic frame as busy as the game's busiest: a few hundred box buildings along a road,
// thousands of frozen debris copies, pickups, a monster mid-morph, water, particles, a HUD.
#include <memory>
#include <vector>

#include "platform/core/Math.h"

namespace bench {

struct BusySceneSize {
    int buildings = 300;
    int debris = 2000;
    int particleSystems = 8;
};

class BusyScene {
public:
    explicit BusyScene(const BusySceneSize& size = {});
    ~BusyScene();
    BusyScene(const BusyScene&) = delete;
    BusyScene& operator=(const BusyScene&) = delete;
    // Moves the main camera (to look at the scene from elsewhere).
    void Look(const engine::Vector3& from, const engine::Vector3& at);

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

}  // namespace bench
