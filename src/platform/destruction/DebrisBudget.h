#pragma once
// Keeps the cost of flying debris flat however many buildings break: live pieces that come to
// rest freeze into static instances, pieces far behind the tracked point (the monster) or
// flying too long are retired, and the number of live pieces is capped by retiring the oldest
// first. A retired piece freezes where it is when it is nearly still, and is hidden when it is
// still flying (so nothing hangs frozen in mid-air). Checked once per physics step.
#include <cstdint>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace engine {

class DebrisPiece;
class Transform;

struct DebrisBudgetSettings {
    int maxLiveBodies = 300;
    float restSpeed = 0.3f;          // m/s
    float restAngularSpeed = 0.8f;   // rad/s
    float restSeconds = 0.3f;        // that slow for this long: at rest
    float behindDistance = 25.f;     // metres behind the tracked point, along its forward axis
    float farDistance = 150.f;       // metres from the tracked point in any direction
    float maxLiveSeconds = 8.f;
    float freezeBelowSpeed = 1.5f;   // a retired piece slower than this freezes; faster, it is hidden
};

class DebrisBudget {
public:
    static DebrisBudget& Get();

    DebrisBudgetSettings settings;

    void SetTrackedPoint(Transform* point);
    Transform* trackedPoint() const { return tracked_.get(); }

    int liveCount() const { return liveCount_; }
    int frozenCount() const { return frozenCount_; }
    int hiddenCount() const { return hiddenCount_; }
    int peakLiveCount() const { return peakLive_; }
    void ResetPeak() { peakLive_ = liveCount_; }
    std::int64_t releasedTotal() const { return releasedTotal_; }
    std::int64_t retiredByCap() const { return retiredByCap_; }

    // One budget pass (the loop runs it after each physics step).
    void Step(float dt);
    void Reset();

    // Internal: pieces report their transitions.
    void Add(DebrisPiece* piece);
    void Remove(DebrisPiece* piece);
    void CountFrozen(int delta) { frozenCount_ += delta; }
    void CountHidden(int delta) { hiddenCount_ += delta; }
    void CountReleased() { ++releasedTotal_; }

private:
    DebrisBudget();
    void Retire(DebrisPiece* piece);
    void Compact();

    std::vector<DebrisPiece*> live_;  // oldest first; holes are null until compacted
    Ref<Transform> tracked_;
    int liveCount_ = 0;
    int frozenCount_ = 0;
    int hiddenCount_ = 0;
    int peakLive_ = 0;
    std::int64_t releasedTotal_ = 0;
    std::int64_t retiredByCap_ = 0;
};

}  // namespace engine
