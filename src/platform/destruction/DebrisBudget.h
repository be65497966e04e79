#pragma once
// Keeps the cost of flying debris flat however many buildings break: live pieces that come to
// rest (the simulation put them to sleep) freeze into static instances; pieces left behind the tracked point (the monster) freeze
// as soon as they are nearly still, and are retired when they are far behind; pieces flying too
// long are retired; and the number of live pieces is capped by retiring the oldest first. A
// retired piece freezes where it is when it is nearly still, and is hidden when it is still
// flying (so nothing hangs frozen in mid-air). Checked once per physics step. Engine::ResetAll
// restores the default settings and forgets the tracked point.
#include <cstdint>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace engine {

class DebrisPiece;
class Transform;

struct DebrisBudgetSettings {
    int maxLiveBodies = 300;
    float behindDistance = 20.f;        // metres behind the tracked point (along its forward axis): freeze once nearly still
    float retireBehindDistance = 60.f;  // metres behind it: retired, still or not
    float farDistance = 150.f;          // metres from the tracked point in any direction: retired
    float maxLiveSeconds = 8.f;
    float freezeBelowSpeed = 2.f;       // "nearly still": a retired piece slower than this freezes, a faster one is hidden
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
    std::int64_t frozenAtRest() const { return frozenAtRest_; }

    // One budget pass (the loop runs it after each physics step).
    void Step();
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
    std::int64_t frozenAtRest_ = 0;
};

}  // namespace engine
