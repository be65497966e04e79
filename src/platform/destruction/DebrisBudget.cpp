#include "platform/destruction/DebrisBudget.h"

#include "platform/destruction/DebrisPiece.h"
#include "platform/loop/Engine.h"
#include "platform/loop/Time.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

DebrisBudget& DebrisBudget::Get() {
    // Never destroyed: pieces torn down at exit can still report.
    static DebrisBudget* budget = new DebrisBudget();
    return *budget;
}

DebrisBudget::DebrisBudget() {
    // After the physics step (order 0) and its callbacks.
    Engine::Get().AddHook(FramePhase::PhysicsStep, 100, [this](float) { Step(); }, "debris budget");
    Engine::Get().AddResetHandler([this] { Reset(); });
}

void DebrisBudget::Reset() {
    for (DebrisPiece* p : live_)
        if (p) p->budgetIndex = -1;
    live_.clear();
    liveCount_ = frozenCount_ = hiddenCount_ = peakLive_ = 0;
    releasedTotal_ = retiredByCap_ = frozenAtRest_ = 0;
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
    for (size_t i = 0; liveCount_ > std::max(settings.maxLiveBodies, 0) && i < live_.size(); ++i) {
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
    Rigidbody* rb = piece->body();
    float speed = rb ? math::Magnitude(rb->velocity()) : 0.f;
    if (speed <= settings.freezeBelowSpeed) piece->Freeze();
    else piece->Hide();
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
        if (tracked) {
            Vector3 d = rb->transform()->position() - origin;
            float along = glm::dot(d, ahead);
            if (along < -s.retireBehindDistance || math::SqrMagnitude(d) > s.farDistance * s.farDistance) {
                Retire(p);
                continue;
            }
            if (along < -s.behindDistance && speed2 <= s.freezeBelowSpeed * s.freezeBelowSpeed) {
                p->Freeze();
                continue;
            }
        }
        if (now - p->releasedAt() > s.maxLiveSeconds) {
            Retire(p);
            continue;
        }
        // At rest means asleep: the simulation puts a whole pile to sleep at once, so a pile
        // freezes together and nothing is left standing on a piece that vanished.
        if (rb->IsSleeping()) {
            p->Freeze();
            ++frozenAtRest_;
        }
    }
    Compact();
}

}  // namespace engine
