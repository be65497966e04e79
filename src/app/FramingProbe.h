#pragma once
// Watches the run through the player's camera and reports, once per run, what a player would
// complain about: how tall the monster stands on screen, how often the track 1.5 s ahead of its front
// is in view (not off screen, not behind the monster), and how much of the monster flying debris
// covers at worst. It only reads the scene.
#include <cstdint>
#include <string>

#include "platform/core/Math.h"
#include "platform/loop/MonoBehaviour.h"

namespace app {

struct FramingRecord {
    int level = 0;
    int samples = 0;
    float tallestOnScreen = 0;  // the monster's height over the screen height, at most
    double tallestAt = 0;       // game time of that sample
    int trackAheadInView = 0;   // samples with the track 1.5 s ahead in view
    float mostCovered = 0;      // the largest part of the monster hidden by debris
    double mostCoveredAt = 0;   // game time of that sample
    std::string Line() const;
};

class FramingProbe : public engine::MonoBehaviour {
public:
    ENGINE_TYPE_NAME(FramingProbe)
    // Seconds of track ahead that must stay visible.
    float aheadSeconds = 1.5f;
    int everyNthFrame = 4;
    // Seconds after the run starts before sampling (the camera eases away from the title view).
    double settleSeconds = 1.0;

    void LateUpdate() override;

private:
    void Sample();
    void Finish();

    engine::ObjectId managerId_ = 0;
    bool running_ = false;
    double runStart_ = 0;
    std::int64_t frame_ = 0;
    FramingRecord record_;
};

}  // namespace app
