/*
 * Keeps the tween records and runs their life: creation, the per-frame step, completion, killing
 * and recycling. Update, hooked into the frame's tween phase, turns frame time into a new position
 * for each playing root tween and hands it to GoTo; records with a parent are moved by their
 * sequence instead. Killing only marks a record, because a callback may still be running inside
 * it; Sweep frees marked records once no Busy scope is open. Handles carry a generation number, so
 * an old id finds nothing after its slot is reused.
 */
#include "platform/tween/TweenSystem.h"

#include <algorithm>
#include <limits>

#include "platform/core/Log.h"
#include "platform/loop/Engine.h"
#include "platform/loop/Time.h"

namespace engine::tweening {

System& System::Get() {
    static System s;
    return s;
}

System::System() {
    Engine::Get().AddHook(
        FramePhase::Tweens, 0, [](float dt) { System::Get().Update(dt, Time::unscaledDeltaTime()); }, "Tweens");
    Engine::Get().AddResetHandler([] { System::Get().Reset(); });
}

std::uint64_t System::Create(Kind kind, float duration) {
    std::uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(records_.size());
        records_.emplace_back();
    }
    Record& r = records_[index];
    // Start from a fresh record but keep the generation and the sequence list's storage.
    std::uint32_t generation = r.generation;
    std::vector<SequenceItem> items = std::move(r.items);
    items.clear();
    r = Record{};
    r.generation = generation;
    r.index = index;
    r.items = std::move(items);
    r.inUse = true;
    r.kind = kind;
    r.duration = std::max(0.f, duration);
    // A sequence's ease bends time on top of the easing its children already have, hence Linear.
    r.ease = kind == Kind::Sequence ? Ease::Linear : defaultEase;
    active_.push_back(index);
    return IdOf(r);
}

Record* System::Find(std::uint64_t id) {
    // The low 32 bits are the slot plus one, the high 32 the generation: 0x200000005 means
    // records_[4] in generation 2. The default id 0 thus finds nothing.
    auto index = static_cast<std::uint32_t>(id & 0xffffffffu);
    if (index == 0 || index > records_.size()) return nullptr;
    Record& r = records_[index - 1];
    if (!r.inUse || r.killed || r.generation != static_cast<std::uint32_t>(id >> 32)) return nullptr;
    return &r;
}

double System::FullDuration(const Record& r) const {
    if (r.loops < 0) return std::numeric_limits<double>::infinity();
    return r.duration * r.loops;
}

void System::Update(float scaledDelta, float unscaledDelta) {
    {
        Busy busy(*this);
        // Tweens made by callbacks during this pass start with the next frame.
        const size_t count = active_.size();
        for (size_t k = 0; k < count; ++k) {
            Record& r = records_[active_[k]];
            if (r.killed || !r.playing || r.parent) continue;
            float dt = (r.unscaled ? unscaledDelta : scaledDelta) * r.timeScale;
            if (dt <= 0.f) continue;
            if (!r.delayDone) {
                r.elapsedDelay += dt;
                if (r.elapsedDelay < r.delay) continue;
                // The part of the step beyond the delay is played at once: delay 0.5, 0.48 waited
                // and a step of 0.05 leave 0.03 for the tween.
                dt = r.elapsedDelay - r.delay;
                r.elapsedDelay = r.delay;
                r.delayDone = true;
            }
            if (r.complete) continue;  // kept by SetAutoKill(false)
            if (!GoTo(r, r.position + dt)) continue;
            if (r.complete && r.autoKill && !r.killed) Kill(r, true);
        }
    }
    Sweep();
}

void System::Complete(Record& r) {
    if (r.loops < 0 || r.killed) return;
    if (r.started && r.position >= FullDuration(r)) return;  // at its end already, or getting there now
    Busy busy(*this);
    r.delayDone = true;
    r.elapsedDelay = r.delay;
    if (!r.complete && !GoTo(r, FullDuration(r))) return;
    // A child stays alive, since its sequence may still rewind or replay it.
    if (!r.killed && r.autoKill && !r.parent) Kill(r, true);
}

void System::Kill(Record& r, bool fireOnKill) {
    if (!r.inUse || r.killed) return;
    Busy busy(*this);
    // Marked before the children and OnKill, so a Kill from inside the callback returns at once.
    r.killed = true;
    for (const SequenceItem& item : r.items)
        if (Record* child = Find(item.child)) Kill(*child, false);
    if (fireOnKill) Fire(r.onKill, "OnKill");
    // Freed at the next sweep: a callback running now may still be inside this record.
    dying_.push_back(r.index);
}

void System::Restart(Record& r) {
    if (r.killed || r.parent) return;
    Busy busy(*this);
    if (r.started) {
        if (r.kind == Kind::Sequence) {
            // The children are rewound directly rather than through GoTo, which would also fire
            // the sequence's own OnUpdate.
            ++rewinding_;
            SequenceSegment(r, LocalTime(r, r.position), 0, false, false);
            --rewinding_;
            r.position = 0;
        } else {
            GoTo(r, 0);
        }
    }
    r.position = 0;
    r.complete = false;
    r.elapsedDelay = 0;
    r.delayDone = r.delay <= 0;
    r.playing = true;
}

// The sequence now sets the child's position, so the child's own delay is cleared; a caller that
// wants it as leading space must read it before this call.
void System::Adopt(Record& sequence, Record& child) {
    child.parent = IdOf(sequence);
    child.delay = 0;
    child.elapsedDelay = 0;
    child.delayDone = true;
    child.playing = true;
    if (child.loops < 0) child.loops = 1;
    // It stays in the update list (skipped there) and leaves it with its sequence.
}

int System::KillTarget(ObjectId target, bool complete) {
    if (!target) return 0;
    int n = 0;
    {
        Busy busy(*this);
        // The size is read anew each time, so tweens that callbacks create for the same target
        // during the loop are killed too.
        for (size_t k = 0; k < active_.size(); ++k) {
            Record& r = records_[active_[k]];
            if (r.killed || r.parent || r.target != target) continue;
            if (complete) Complete(r);
            Kill(r, true);
            ++n;
        }
    }
    if (!busy_) Sweep();
    return n;
}

int System::CompleteTarget(ObjectId target) {
    if (!target) return 0;
    int n = 0;
    Busy busy(*this);
    for (size_t k = 0; k < active_.size(); ++k) {
        Record& r = records_[active_[k]];
        if (r.killed || r.parent || r.target != target || r.complete || r.loops < 0) continue;
        Complete(r);
        ++n;
    }
    return n;
}

int System::KillAll(bool complete) {
    int n = 0;
    {
        Busy busy(*this);
        for (size_t k = 0; k < active_.size(); ++k) {
            Record& r = records_[active_[k]];
            if (r.killed || r.parent) continue;
            if (complete) Complete(r);
            Kill(r, true);
            ++n;
        }
    }
    if (!busy_) Sweep();
    return n;
}

int System::ActiveCount() const {
    int n = 0;
    // Killed records stay in the list until the next sweep and must be filtered out; children
    // count as part of their sequence.
    for (std::uint32_t i : active_) n += (records_[i].killed || records_[i].parent) ? 0 : 1;
    return n;
}

int System::PlayingCount() const {
    int n = 0;
    for (std::uint32_t i : active_) {
        const Record& r = records_[i];
        n += (!r.killed && !r.parent && r.playing && !r.complete) ? 1 : 0;
    }
    return n;
}

bool System::IsTweening(ObjectId target) const {
    if (!target) return false;
    return std::any_of(active_.begin(), active_.end(), [&](std::uint32_t i) {
        const Record& r = records_[i];
        return !r.killed && !r.parent && r.target == target && r.playing && !r.complete;
    });
}

void System::Fire(const TweenCallback& cb, const char* what) {
    if (!cb) return;
    // A throwing callback is logged and the tween goes on, unlike a throwing getter or setter,
    // which kills it.
    try {
        cb();
    } catch (const std::exception& e) {
        Debug::LogException(std::string(e.what()) + " (in a tween's " + what + " callback)");
    }
}

void System::Release(Record& r) {
    r.inUse = false;
    r.getter = nullptr;
    r.setter = nullptr;
    r.onVirtual = nullptr;
    r.onStart = r.onUpdate = r.onStepComplete = r.onComplete = r.onKill = nullptr;
    r.items.clear();
    // The new generation turns old handles dead; 0 is skipped on wrap-around.
    if (++r.generation == 0) r.generation = 1;
    free_.push_back(r.index);
}

void System::Sweep() {
    if (busy_ || dying_.empty()) return;
    // Done before the slots are freed: an index left in the list would be added again by Create
    // and updated twice a frame.
    std::erase_if(active_, [this](std::uint32_t i) { return records_[i].killed; });
    for (std::uint32_t i : dying_) Release(records_[i]);
    dying_.clear();
}

// Drops the tweens without firing OnKill or OnComplete. The records stay in place so their
// generations keep counting and old handles stay dead.
void System::Reset() {
    for (Record& r : records_)
        if (r.inUse) {
            r.killed = true;
            Release(r);
        }
    active_.clear();
    dying_.clear();
    busy_ = rewinding_ = 0;
    defaultEase = Ease::OutQuad;
}

}  // namespace engine::tweening
