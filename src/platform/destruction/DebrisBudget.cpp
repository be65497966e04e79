#include "platform/destruction/DebrisBudget.h"

#include <chrono>

#include "platform/core/GameObject.h"
#include "platform/destruction/DebrisPiece.h"
#include "platform/loop/Engine.h"
#include "platform/loop/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

DebrisBudget& DebrisBudget::Get() {
    // Never destroyed: pieces torn down at exit can still report.
    static DebrisBudget* budget = new DebrisBudget();
    return *budget;
}

DebrisBudget::DebrisBudget() {
    // After the physics step (order 0) and its callbacks.
    Engine::Get().AddHook(
        FramePhase::PhysicsStep, 100, [this](float) { Step(); }, "debris budget");
    Engine::Get().AddResetHandler([this] { Reset(); });
}

void DebrisBudget::Reset() {
    for (DebrisPiece* p : live_)
        if (p) p->budgetIndex = -1;
    live_.clear();
    liveCount_ = frozenCount_ = hiddenCount_ = peakLive_ = 0;
    releasedTotal_ = retiredByCap_ = frozenAtRest_ = droppedToSurface_ = 0;
    lastStepSeconds_ = 0;
    leaving_.clear();
    capped_.clear();
    settings = DebrisBudgetSettings{};
    tracked_ = nullptr;
}

void DebrisBudget::SetTrackedPoint(Transform* point) { tracked_ = point; }

void DebrisBudget::Add(DebrisPiece* piece) {
    if (piece->budgetIndex >= 0) return;
    piece->budgetIndex = static_cast<int>(live_.size());
    live_.push_back(piece);
    ++liveCount_;
    // The cap holds at every moment: the oldest pieces make room for the new one.
    for (size_t i = 0; settings.enabled && liveCount_ > std::max(settings.maxLiveBodies, 0) && i < live_.size(); ++i) {
        if (!live_[i]) continue;
        Retire(live_[i]);
        ++retiredByCap_;
    }
    peakLive_ = std::max(peakLive_, liveCount_);
    if (live_.size() > 64 && static_cast<size_t>(liveCount_) * 2 < live_.size()) Compact();
}

void DebrisBudget::Remove(DebrisPiece* piece) {
    int idx = piece->budgetIndex;
    if (idx < 0 || static_cast<size_t>(idx) >= live_.size() || live_[static_cast<size_t>(idx)] != piece) return;
    live_[static_cast<size_t>(idx)] = nullptr;
    piece->budgetIndex = -1;
    --liveCount_;
}

void DebrisBudget::Retire(DebrisPiece* piece) {
    // The cap retires a piece as another is released, in the middle of game code, before the
    // physics world has seen this frame's changes: it leaves the simulation now and is placed for
    // good (kept, dropped or hidden) at the next pass.
    Rigidbody* rb = piece->body();
    float speed = rb ? math::Magnitude(rb->velocity()) : 0.f;
    piece->Freeze();
    capped_.push_back({piece, speed <= settings.freezeBelowSpeed, false});
}

namespace {

Collider* SolidColliderOf(DebrisPiece* piece) {
    for (Collider* c : piece->GetComponents<Collider>())
        if (!c->isTrigger()) return c;
    return nullptr;
}

bool IsDynamicBody(const RaycastHit& hit) {
    Rigidbody* rb = hit.rigidbody.get();
    return rb && !rb->isKinematic();
}

// A moving body is no support: it goes on and leaves what was frozen on it hanging. Twice the
// speed under which bodies may fall asleep counts as resting.
bool IsMovingBody(const RaycastHit& hit) {
    if (!IsDynamicBody(hit)) return false;
    Rigidbody* rb = hit.rigidbody.get();
    float resting = 2.f * PhysicsWorld::Get().sleepSettings().linearSpeed;
    return !rb->IsSleeping() && math::SqrMagnitude(rb->velocity()) > resting * resting;
}

// Distance from `origin` down to the nearest collider other than `self` that holds a piece up
// (only what stays put when `fixedOnly`), or a negative value when there is none within `reach`.
float DistanceBelow(const Vector3& origin, float reach, const Collider* self, bool fixedOnly) {
    for (const RaycastHit& hit : Physics::RaycastAll(origin, Vector3(0, -1, 0), reach, Physics::DefaultRaycastLayers,
                                                     QueryTriggerInteraction::Ignore)) {
        if (hit.collider.get() == self || (fixedOnly ? IsDynamicBody(hit) : IsMovingBody(hit))) continue;
        return hit.distance;
    }
    return -1.f;
}

}  // namespace

DebrisBudget::Decision DebrisBudget::Decide(DebrisPiece* piece, bool nearlyStill) const {
    Collider* collider = SolidColliderOf(piece);
    if (!collider) return {nearlyStill ? Outcome::FreezeInPlace : Outcome::Hide, 0};
    // Rays start at the piece's middle height (never inside what it lies on) and skip the piece.
    Bounds b = collider->bounds();
    const float half = b.extents.y;
    // Held up: anything right below its centre or one of its footprint's corners (a piece lying
    // across the edge of another has nothing under its centre).
    const Vector3 e = b.extents * 0.8f;
    const Vector3 probes[] = {{0, 0, 0}, {e.x, 0, e.z}, {-e.x, 0, e.z}, {e.x, 0, -e.z}, {-e.x, 0, -e.z}};
    for (const Vector3& offset : probes)
        if (DistanceBelow(b.center + offset, half + settings.supportGap, collider, false) >= 0.f)
            return {Outcome::FreezeInPlace, 0};
    if (!nearlyStill) return {Outcome::Hide, 0};
    // Dropped onto what stays put: live debris under it may move on and leave it hanging.
    constexpr float kDropReach = 200.f;
    float d = DistanceBelow(b.center, kDropReach, collider, true);
    if (d < 0.f) return {Outcome::Hide, 0};
    return {Outcome::Drop, std::max(0.f, d - half)};
}

void DebrisBudget::Apply(DebrisPiece* piece, const Decision& d) {
    switch (d.outcome) {
        case Outcome::FreezeInPlace: piece->Freeze(); break;
        case Outcome::Drop:
            piece->Freeze(d.dropBy);
            ++droppedToSurface_;
            break;
        case Outcome::Hide: piece->Hide(); break;
    }
}

void DebrisBudget::SettleAll() {
    leaving_.insert(leaving_.end(), capped_.begin(), capped_.end());
    capped_.clear();
    if (leaving_.empty()) return;
    decisions_.clear();
    {
        // Right after the step Bullet's world is current; a sync here would also move kinematic
        // bodies a second time in the step (they sweep from their last synced place).
        Physics::QueryBatch batch(false);
        for (const Leaving& l : leaving_)
            decisions_.push_back(l.piece ? Decide(l.piece.get(), l.nearlyStill) : Decision{});
    }
    for (size_t i = 0; i < leaving_.size(); ++i) {
        DebrisPiece* p = leaving_[i].piece.get();
        if (!p) continue;
        Apply(p, decisions_[i]);
        if (leaving_[i].atRest && decisions_[i].outcome == Outcome::FreezeInPlace) ++frozenAtRest_;
    }
    leaving_.clear();
}

void DebrisBudget::Compact() {
    size_t w = 0;
    for (DebrisPiece* p : live_) {
        if (!p) continue;
        p->budgetIndex = static_cast<int>(w);
        live_[w++] = p;
    }
    live_.resize(w);
}

void DebrisBudget::Step() {
    auto started = std::chrono::steady_clock::now();
    if (settings.enabled) Pass();
    lastStepSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
}

void DebrisBudget::Pass() {
    Transform* tracked = tracked_.get();
    Vector3 origin(0), ahead(0);
    if (tracked) {
        origin = tracked->position();
        Vector3 f = tracked->forward();
        ahead = math::Normalized(Vector3(f.x, 0, f.z));
    }
    const DebrisBudgetSettings& s = settings;
    double now = Time::time();
    for (size_t i = 0; i < live_.size(); ++i) {
        DebrisPiece* p = live_[i];
        if (!p) continue;
        Rigidbody* rb = p->body();
        if (!rb) {
            Remove(p);
            continue;
        }
        float speed2 = math::SqrMagnitude(rb->velocity());
        const bool nearlyStill = speed2 <= s.freezeBelowSpeed * s.freezeBelowSpeed;
        if (tracked) {
            Vector3 d = rb->transform()->position() - origin;
            float along = glm::dot(d, ahead);
            if (along < -s.retireBehindDistance || d.y < -s.fallenBelowDistance ||
                math::SqrMagnitude(d) > s.farDistance * s.farDistance) {
                leaving_.push_back({p, nearlyStill, false});
                continue;
            }
            if (along < -s.behindDistance && nearlyStill) {
                leaving_.push_back({p, true, false});
                continue;
            }
        }
        if (now - p->releasedAt() > s.maxLiveSeconds) {
            leaving_.push_back({p, nearlyStill, false});
            continue;
        }
        // At rest means asleep: the simulation puts a whole pile to sleep at once, so a pile
        // freezes together; a sleeper whose support left before it is dropped instead.
        if (rb->IsSleeping()) leaving_.push_back({p, true, true});
    }
    SettleAll();
    Compact();
}

}  // namespace engine
