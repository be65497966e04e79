#pragma once
// Keeps the cost of flying debris flat however many buildings break: live pieces that come to
// rest (the simulation put them to sleep) freeze into static instances; pieces left behind the
// tracked point (the monster) freeze as soon as they are nearly still, and are retired when they
// are far behind or have fallen far below it (off a track in the sky: out of play, they would
// fall for seconds where nobody looks); pieces flying too long are retired; and the number of
// live pieces is capped by retiring the oldest first. Nothing is frozen in mid-air: a piece
// leaving the simulation freezes where it lies when something is right below it; a nearly still
// one with nothing below is dropped onto the solid surface under it and frozen there; one still
// flying, or with no surface under it, is hidden. Checked once per physics step.
// Engine::ResetAll restores the default settings and forgets the tracked point.
#include <cstdint>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace engine {

class DebrisPiece;
class Transform;

struct DebrisBudgetSettings {
    bool enabled = true;  // off: pieces are counted but never frozen, hidden or capped (benchmarks)
    int maxLiveBodies = 300;
    float behindDistance = 20.f;  // metres behind the tracked point (along its forward axis): freeze once nearly still
    float retireBehindDistance = 60.f;  // metres behind it: retired, still or not
    float farDistance = 150.f;          // metres from the tracked point in any direction: retired
    float fallenBelowDistance = 15.f;   // metres below the tracked point: retired
    float maxLiveSeconds = 8.f;
    float freezeBelowSpeed = 2.f;  // "nearly still": a retired piece slower than this freezes, a faster one is hidden
    float supportGap = 0.15f;      // metres: something this close below a piece holds it up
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
    // Pieces dropped onto the surface below them as they froze.
    std::int64_t droppedToSurface() const { return droppedToSurface_; }
    // Duration of the last pass, in seconds.
    double lastStepSeconds() const { return lastStepSeconds_; }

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
    // A piece leaving the simulation; `nearlyStill` lets it drop to the surface below.
    struct Leaving {
        Ref<DebrisPiece> piece;
        bool nearlyStill;
        bool atRest;
    };
    enum class Outcome { FreezeInPlace, Drop, Hide };
    struct Decision {
        Outcome outcome = Outcome::Hide;
        float dropBy = 0;
    };

    DebrisBudget();
    void Pass();
    void Retire(DebrisPiece* piece);
    // Decides every leaving piece first, while all of them still collide, so a pile that falls
    // asleep at once freezes as it stands.
    void SettleAll();
    Decision Decide(DebrisPiece* piece, bool nearlyStill) const;
    void Apply(DebrisPiece* piece, const Decision& decision);
    void Compact();

    std::vector<DebrisPiece*> live_;   // oldest first; holes are null until compacted
    std::vector<Leaving> leaving_;     // this pass's, then the ones the cap froze since
    std::vector<Leaving> capped_;      // frozen in place by the cap, placed for good at the next pass
    std::vector<Decision> decisions_;  // parallel to leaving_
    Ref<Transform> tracked_;
    int liveCount_ = 0;
    int frozenCount_ = 0;
    int hiddenCount_ = 0;
    int peakLive_ = 0;
    std::int64_t releasedTotal_ = 0;
    std::int64_t retiredByCap_ = 0;
    std::int64_t frozenAtRest_ = 0;
    std::int64_t droppedToSurface_ = 0;
    double lastStepSeconds_ = 0;
};

}  // namespace engine
