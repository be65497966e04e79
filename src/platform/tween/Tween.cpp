/*
 * Implements the operations behind tween handles and the building of sequences. A handle carries
 * just an id, so each call looks the record up afresh, and calls on a tween that is gone do
 * nothing or return zero or false. A tween placed in a sequence gets a parent, and from then on
 * its timing and playback belong to that sequence, so several setters ignore it. Sequences keep a
 * list of timed items and a running duration, and must be filled before they start.
 */
#include "platform/tween/Tween.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/tween/TweenSystem.h"

namespace engine {
namespace tweening {
namespace {
Record* Live(std::uint64_t id) { return id ? System::Get().Find(id) : nullptr; }
}  // namespace

void SetEase(std::uint64_t id, Ease ease, float overshoot) {
    if (Record* r = Live(id)) {
        r->ease = ease;
        r->overshoot = overshoot;
    }
}

// Ignored inside a sequence, because InsertChild has already added the delay to the item's start
// time. delayDone has to agree with the new delay: with none to wait for, it is true from the
// outset.
void SetDelay(std::uint64_t id, float seconds) {
    Record* r = Live(id);
    if (!r || r->parent || r->started) return;
    r->delay = std::max(0.f, seconds);
    r->delayDone = r->delay <= 0.f;
}

// Any negative count is stored as -1, and 0 becomes 1. Children are refused because their item's
// end was worked out from the full duration when they were inserted.
void SetLoops(std::uint64_t id, int loops, LoopType type) {
    Record* r = Live(id);
    if (!r || r->parent) return;
    r->loops = loops < 0 ? -1 : std::max(1, loops);
    r->loopType = type;
}

void SetUpdate(std::uint64_t id, bool ignoreTimeScale) {
    if (Record* r = Live(id)) r->unscaled = ignoreTimeScale;
}

// Changes which object the tween is filed under, not the transform it moves; null clears it.
void SetTarget(std::uint64_t id, const Object* target) {
    if (Record* r = Live(id)) r->target = target ? target->GetInstanceID() : 0;
}

void SetAutoKill(std::uint64_t id, bool autoKill) {
    if (Record* r = Live(id)) r->autoKill = autoKill;
}

void SetRelative(std::uint64_t id, bool relative) {
    Record* r = Live(id);
    if (r && !r->started) r->relative = relative;
}

void SetTimeScale(std::uint64_t id, float scale) {
    if (Record* r = Live(id)) r->timeScale = std::max(0.f, scale);
}

void SetCallback(std::uint64_t id, Event event, TweenCallback cb) {
    Record* r = Live(id);
    if (!r) return;
    switch (event) {
        case Event::Start: r->onStart = std::move(cb); break;
        case Event::Update:
            // Must come before the move, which leaves cb in an unspecified state. The flag has to
            // follow onUpdate, including when an empty callback clears it.
            r->hasOnUpdate = static_cast<bool>(cb);
            r->onUpdate = std::move(cb);
            break;
        case Event::StepComplete: r->onStepComplete = std::move(cb); break;
        case Event::Complete: r->onComplete = std::move(cb); break;
        case Event::Kill: r->onKill = std::move(cb); break;
    }
}

void Complete(std::uint64_t id) {
    Record* r = Live(id);
    if (!r) return;
    if (r->parent) {
        Debug::LogWarning("A tween inside a sequence is completed by its sequence");
        return;
    }
    System::Get().Complete(*r);
}

void Kill(std::uint64_t id, bool complete) {
    Record* r = Live(id);
    if (!r) return;
    // The sequence still lists this child by id, so it can't be removed on its own.
    if (r->parent) {
        Debug::LogWarning("A tween inside a sequence is killed with its sequence");
        return;
    }
    if (complete) System::Get().Complete(*r);
    System::Get().Kill(*r, true);
}

void Pause(std::uint64_t id) {
    if (Record* r = Live(id); r && !r->parent) r->playing = false;
}

void Play(std::uint64_t id) {
    if (Record* r = Live(id); r && !r->parent) r->playing = true;
}

void Restart(std::uint64_t id) {
    if (Record* r = Live(id)) System::Get().Restart(*r);
}

bool IsActive(std::uint64_t id) { return Live(id) != nullptr; }

bool IsPlaying(std::uint64_t id) {
    Record* r = Live(id);
    if (!r) return false;
    // A child's own playing flag is not consulted: the parent decides, and a child that has
    // finished counts as stopped while the sequence runs on.
    if (r->parent) {
        Record* p = Live(r->parent);
        return p && p->playing && !p->complete && !r->complete;
    }
    return r->playing && !r->complete;
}

bool IsComplete(std::uint64_t id) {
    Record* r = Live(id);
    return r && r->complete;
}

float Duration(std::uint64_t id, bool includeLoops) {
    Record* r = Live(id);
    if (!r) return 0.f;
    return static_cast<float>(includeLoops ? System::Get().FullDuration(*r) : r->duration);
}

float Elapsed(std::uint64_t id, bool includeLoops) {
    Record* r = Live(id);
    if (!r) return 0.f;
    // A zero duration leaves here too, as fmod by zero would give NaN.
    if (includeLoops || r->duration <= 0.f) return static_cast<float>(r->position);
    // At the very end fmod would give 0: with duration 2 and position 6 it wraps to 0, while a
    // finished tween should read 2.
    if (r->complete) return static_cast<float>(r->duration);
    return static_cast<float>(std::fmod(r->position, r->duration));
}

int CompletedLoops(std::uint64_t id) {
    Record* r = Live(id);
    if (!r) return 0;
    if (r->kind != Kind::Sequence) return r->loopsDone;
    if (r->complete) return r->loops;
    // Sequences derive the count from position. The small addition keeps rounding from losing a
    // loop: a quotient of 2.9999999999 counts as 3.
    return r->duration > 0 ? static_cast<int>(r->position / r->duration + 1e-9) : 0;
}

// Sets the end but no start; the getter is stored in its place. Both functions live in the record,
// so what they capture must stay valid while the tween exists.
std::uint64_t MakeValue(ValueKind kind, Getter getter, Setter setter, const Vector4& end, float duration) {
    System& s = System::Get();
    std::uint64_t id = s.Create(Kind::Value, duration);
    Record* r = s.Find(id);
    r->valueKind = kind;
    r->getter = std::move(getter);
    r->setter = std::move(setter);
    r->to = end;
    return id;
}
}  // namespace tweening

// ---- Sequence ----

namespace {
using tweening::Record;
using tweening::SequenceItem;
using tweening::System;

// The sequence's record while it can still take content (sequences are fixed once started).
Record* Editable(std::uint64_t id) {
    Record* s = System::Get().Find(id);
    // A missing record or another kind of tween is refused silently; a late edit is logged.
    if (!s || s->kind != tweening::Kind::Sequence) return nullptr;
    if (s->started) {
        Debug::LogWarning("A sequence cannot take more content once it has started");
        return nullptr;
    }
    return s;
}

// Items stay ordered by start time; equal starts keep the order they were added in.
void AddItem(Record& s, SequenceItem item) {
    // Read now because item is moved from before the duration is updated.
    const double end = item.end;
    auto at = std::upper_bound(s.items.begin(), s.items.end(), item.start,
                               [](double start, const SequenceItem& i) { return start < i.start; });
    s.items.insert(at, std::move(item));
    s.duration = std::max(s.duration, end);
}

// Moves lastInsert along with the items, so a later Join still lines up with the same tween.
void Shift(Record& s, double by) {
    for (SequenceItem& i : s.items) {
        i.start += by;
        i.end += by;
    }
    s.duration += by;
    s.lastInsert += by;
}

void InsertChild(std::uint64_t sequenceId, Tween tween, double atPosition, bool prepend) {
    Record* s = Editable(sequenceId);
    if (!s) return;
    Record* c = System::Get().Find(tween.id);
    if (!c) return;
    // Rules out a sequence added to itself, a tween with two parents, and one already under way.
    if (c == s || c->parent || c->started) {
        Debug::LogWarning("Only a fresh tween that no sequence drives yet can join a sequence");
        return;
    }
    double delay = c->delay;
    System::Get().Adopt(*s, *c);
    double length = System::Get().FullDuration(*c);
    // Room is made before the new item is added, or it would be shifted too. Prepending a tween
    // with delay 0.5 and length 1 moves the old items by 1.5 and places the new one at 0.5 to 1.5.
    if (prepend) Shift(*s, delay + length);
    double start = atPosition + delay;
    // Includes the delay: appending that same tween at 2 leaves 2.5 here, so a tween joined next
    // counts from 2.5.
    s->lastInsert = start;
    AddItem(*s, SequenceItem{tween.id, start, start + length, {}});
}
}  // namespace

// The lookup just supplies the current end, trailing intervals included; InsertChild checks
// whether the sequence can be edited.
Sequence& Sequence::Append(Tween tween) {
    if (Record* s = System::Get().Find(id)) InsertChild(id, tween, s->duration, false);
    return *this;
}

Sequence& Sequence::Join(Tween tween) {
    if (Record* s = System::Get().Find(id)) InsertChild(id, tween, s->lastInsert, false);
    return *this;
}

Sequence& Sequence::Insert(float atPosition, Tween tween) {
    InsertChild(id, tween, std::max(0.f, atPosition), false);
    return *this;
}

Sequence& Sequence::Prepend(Tween tween) {
    InsertChild(id, tween, 0, true);
    return *this;
}

// Adds no item, just length: after a 0.5 interval on a duration of 2, the next Append starts at
// 2.5.
Sequence& Sequence::AppendInterval(float seconds) {
    if (Record* s = Editable(id)) s->duration += std::max(0.f, seconds);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (Record* s = Editable(id)) Shift(*s, std::max(0.f, seconds));
    return *this;
}

// Stored as an item of zero length with tween id 0. lastInsert stays as it was, so a Join after a
// callback still pairs with the last tween added.
Sequence& Sequence::AppendCallback(TweenCallback callback) {
    if (Record* s = Editable(id)) AddItem(*s, SequenceItem{0, s->duration, s->duration, std::move(callback)});
    return *this;
}

Sequence& Sequence::InsertCallback(float atPosition, TweenCallback callback) {
    // Negative times become 0. A time past the current end lengthens the sequence to reach it.
    double at = std::max(0.f, atPosition);
    if (Record* s = Editable(id)) AddItem(*s, SequenceItem{0, at, at, std::move(callback)});
    return *this;
}

}  // namespace engine
