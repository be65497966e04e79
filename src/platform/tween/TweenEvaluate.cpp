// How a tween turns time into values: start-up (start values are read when a tween starts),
// loops and yoyo, the per-kind setters, punches and sequence timelines.
#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/tween/TweenSystem.h"

namespace engine::tweening {
namespace {
constexpr double kEps = 1e-6;

Vector3 V3(const Vector4& v) { return {v.x, v.y, v.z}; }
Vector4 V4(const Vector3& v) { return {v.x, v.y, v.z, 0.f}; }

// The end points are returned exactly, so a finished tween sits on its end value.
Vector4 Mix(const Record& r, float e) {
    if (e == 1.f) return r.to;
    if (e == 0.f) return r.from;
    return r.from + r.change * e;
}

Transform* TargetTransform(const Record& r) { return static_cast<Transform*>(ObjectRegistry::Lookup(r.transform)); }

Vector3 ClampMagnitude(const Vector3& v, float max) {
    float m = math::Magnitude(v);
    return m > max && m > 0.f ? v * (max / m) : v;
}

// A punch visits n waypoints (offsets from the start value): the punch itself, then ever
// smaller swings back and forth (elasticity scales the backward ones), and finally zero. Each
// leg is longer than the one before and eased on its own.
Vector3 PunchWaypoint(const Record& r, int i, int n) {
    // Index -1 is the start of the first leg and n - 1 the last waypoint, so the swing leaves from
    // zero and returns to it.
    if (i < 0 || i >= n - 1) return Vector3(0);
    Vector3 dir = V3(r.to);
    float strength = math::Magnitude(dir);
    // Strength falls by an equal part per waypoint. With strength 10, n 5 and elasticity 0.5, the
    // visits are 10, -4, 6, -2 and 0.
    float s = strength - strength / static_cast<float>(n) * static_cast<float>(i);
    if (i == 0) return dir;
    if (i % 2) return -ClampMagnitude(dir, s * r.elasticity);
    return ClampMagnitude(dir, s);
}

Vector3 PunchOffset(const Record& r, float t) {
    if (t <= 0.f || t >= 1.f) return Vector3(0);
    int n = std::max(2, static_cast<int>(r.vibrato * r.duration));
    // Sum of 1 to n, so that the legs' shares of the time add up to 1: four legs give a total of
    // 10 and shares of 0.1, 0.2, 0.3 and 0.4.
    float total = static_cast<float>(n) * static_cast<float>(n + 1) * 0.5f;
    float start = 0.f;
    for (int i = 0; i < n; ++i) {
        float leg = static_cast<float>(i + 1) / total;
        if (t <= start + leg || i == n - 1) {
            float e = easing::Evaluate(r.ease, std::clamp((t - start) / leg, 0.f, 1.f), r.overshoot);
            Vector3 a = PunchWaypoint(r, i - 1, n), b = PunchWaypoint(r, i, n);
            return a + (b - a) * e;
        }
        start += leg;
    }
    return Vector3(0);
}

Quaternion RotationAt(const Record& r, float e) {
    if (r.rotateMode == RotateMode::Fast || r.quaternionEnd) {
        if (e == 1.f) return r.qTo;
        if (e == 0.f) return r.qFrom;
        return glm::slerp(r.qFrom, r.qTo, e);  // glm takes the shorter arc
    }
    // Only FastBeyond360 with an Euler end gets here. The start quaternion is returned as it was
    // read, since a trip through Euler angles need not give it back exactly. From 0 to 720
    // degrees, e = 0.25 gives 180.
    if (e == 0.f) return r.qFrom;
    return math::Euler(V3(Mix(r, e)));
}

// Makes the end value absolute, axis by axis. An axis outside the mask (bit 0 is x, bit 1 y, bit 2
// z) ends where it starts, so its change is zero.
void MaskAxes(Record& r) {
    for (int a = 0; a < 3; ++a) {
        if (!(r.axisMask & (1 << a)))
            r.to[a] = r.from[a];
        else if (r.relative)
            r.to[a] += r.from[a];
    }
}

struct Place {
    int loopsDone;
    float progress;  // normalised time within the current loop (yoyo loops run back on odd passes)
};

// A completed tween is placed at its end outright, since floor would put it at the start of a loop
// that does not exist. Otherwise, with duration 0.5 and yoyo, position 0.7 gives x = 1.4: one loop
// done, and t = 0.4 turned round to 0.6.
Place PlaceAt(const Record& r, double position, bool complete) {
    if (complete) return {r.loops, (r.loopType == LoopType::Yoyo && r.loops % 2 == 0) ? 0.f : 1.f};
    if (r.duration <= 0) return {0, 1.f};
    const double x = position / r.duration;
    const double loop = std::floor(x);
    double t = x - loop;
    const int done = static_cast<int>(loop) + (t > 1.0 - 1e-9 ? 1 : 0);
    if (r.loopType == LoopType::Yoyo && static_cast<long long>(loop) % 2 == 1) t = 1.0 - t;
    return {done, static_cast<float>(std::clamp(t, 0.0, 1.0))};
}

// Warps the time inside one pass of a sequence, in seconds, so its ease speeds up or slows down
// the whole timeline while the children still apply their own.
double Eased(const Record& r, double local) {
    if (r.ease == Ease::Linear || r.duration <= 0) return local;
    return r.duration * easing::Evaluate(r.ease, static_cast<float>(local / r.duration), r.overshoot);
}
}  // namespace

double System::LocalTime(const Record& r, double position) const {
    if (r.duration <= 0) return 0;
    // A finished sequence rests on the end of its last pass. With duration 2 and three Restart
    // loops, position 6 must give 2; the floor below would make it 0. An even number of yoyo
    // passes ends at 0.
    if (r.loops >= 0 && position + kEps >= FullDuration(r))
        return (r.loopType == LoopType::Yoyo && r.loops % 2 == 0) ? 0.0 : Eased(r, r.duration);
    double loop = std::floor(position / r.duration);
    double local = position - loop * r.duration;
    if (r.loopType == LoopType::Yoyo && static_cast<long long>(loop) % 2 == 1) local = r.duration - local;
    return Eased(r, local);
}

bool System::Startup(Record& r) {
    // Set first, so an OnStart callback that calls Complete does not start the tween again.
    // Restart leaves it set, hence a relative end value is made absolute only once.
    r.started = true;
    if (r.target && !ObjectRegistry::Lookup(r.target)) {
        Kill(r, false);
        return false;
    }
    if (r.kind == Kind::Value) {
        try {
            r.from = r.getter();
        } catch (const std::exception& e) {
            Debug::LogException(std::string(e.what()) + " (in a tween's getter)");
            Kill(r, false);
            return false;
        }
        // An alpha tween's end value carries only w. Taking the other channels from the start
        // colour makes their change zero, so the setter gets the start colour with a moving alpha.
        if (r.valueKind == ValueKind::Alpha) {
            float alpha = r.to.w;
            r.to = r.from;
            r.to.w = r.relative ? r.from.w + alpha : alpha;
        } else if (r.relative) {
            r.to += r.from;
        }
    } else if (r.kind >= Kind::Move && r.kind <= Kind::Punch) {
        Transform* t = TargetTransform(r);
        if (!t) {
            Kill(r, false);
            return false;
        }
        switch (r.kind) {
            case Kind::Move:
                r.from = V4(t->position());
                MaskAxes(r);
                break;
            case Kind::LocalMove:
                r.from = V4(t->localPosition());
                MaskAxes(r);
                break;
            case Kind::Scale:
                r.from = V4(t->localScale());
                if (r.relative) r.to += r.from;
                break;
            case Kind::Rotate:
            case Kind::LocalRotate: {
                r.qFrom = r.kind == Kind::Rotate ? t->rotation() : t->localRotation();
                Vector3 fromEuler = math::ToEuler(r.qFrom);
                if (r.quaternionEnd) {
                    if (r.relative) r.qTo = r.qFrom * r.qTo;
                } else {
                    // Both forms of the end are kept: qTo for the slerp of Fast, and the Euler
                    // angles for FastBeyond360, where extra full turns must survive that a
                    // quaternion cannot hold.
                    Vector3 toEuler = r.relative ? fromEuler + V3(r.to) : V3(r.to);
                    r.qTo = math::Euler(toEuler);
                    r.to = V4(toEuler);
                }
                r.from = V4(fromEuler);
                break;
            }
            case Kind::Punch:
                if (r.punch == PunchChannel::Scale)
                    r.from = V4(t->localScale());
                else if (r.punch == PunchChannel::LocalPosition)
                    r.from = V4(t->localPosition());
                else {
                    r.qFrom = t->localRotation();
                    r.from = V4(math::ToEuler(r.qFrom));
                }
                break;
            default: break;
        }
    }
    if (r.kind != Kind::Punch) r.change = r.to - r.from;
    Fire(r.onStart, "OnStart");
    return !r.killed;
}

bool System::Apply(Record& r, float t) {
    if (r.kind == Kind::Interval || r.kind == Kind::Sequence) return true;
    if (r.kind == Kind::Value || r.kind == Kind::Virtual) {
        // Checked before each write because the setter may hold a bare pointer to the target. A
        // tween without a target skips this test.
        if (r.target && !ObjectRegistry::Lookup(r.target)) {
            Kill(r, false);
            return false;
        }
        float e = easing::Evaluate(r.ease, t, r.overshoot);
        try {
            if (r.kind == Kind::Value)
                r.setter(Mix(r, e));
            else if (r.onVirtual)
                r.onVirtual(Mix(r, e).x);
        } catch (const std::exception& ex) {
            Debug::LogException(std::string(ex.what()) + " (in a tween's setter)");
            Kill(r, false);
        }
        return !r.killed;
    }
    Transform* tr = TargetTransform(r);
    if (!tr || (r.target && !ObjectRegistry::Lookup(r.target))) {
        Kill(r, false);
        return false;
    }
    if (r.kind == Kind::Punch) {
        Vector3 v = V3(r.from) + PunchOffset(r, t);
        if (r.punch == PunchChannel::Scale)
            tr->SetLocalScale(v);
        else if (r.punch == PunchChannel::LocalPosition)
            tr->SetLocalPosition(v);
        else
            tr->SetLocalRotation(t >= 1.f ? r.qFrom : math::Euler(v));
        return true;
    }
    float e = easing::Evaluate(r.ease, t, r.overshoot);
    switch (r.kind) {
        case Kind::Move:
        case Kind::LocalMove: {
            bool world = r.kind == Kind::Move;
            Vector3 v = V3(Mix(r, e));
            // Mask 7 means all three axes. Otherwise the axes left out are reread on each step, so
            // another tween can move y while this one drives x.
            if (r.axisMask != 7) {
                Vector3 cur = world ? tr->position() : tr->localPosition();
                for (int a = 0; a < 3; ++a)
                    if (!(r.axisMask & (1 << a))) v[a] = cur[a];
            }
            if (world)
                tr->SetPosition(v);
            else
                tr->SetLocalPosition(v);
            break;
        }
        case Kind::Scale: tr->SetLocalScale(V3(Mix(r, e))); break;
        case Kind::Rotate: tr->SetRotation(RotationAt(r, e)); break;
        case Kind::LocalRotate: tr->SetLocalRotation(RotationAt(r, e)); break;
        default: break;
    }
    return true;
}

bool System::GoTo(Record& r, double position) {
    if (r.killed) return false;
    Busy busy(*this);
    if (r.kind == Kind::Sequence) return GoToSequence(r, position);
    if (!r.started && !Startup(r)) return false;
    position = std::max(0.0, position);
    const bool completes = r.loops >= 0 && position + kEps >= FullDuration(r);
    if (completes) position = FullDuration(r);
    const Place place = PlaceAt(r, position, completes);
    const int loopsBefore = r.loopsDone;
    // Position and loop count are stored before OnUpdate and the later callbacks run. A Complete
    // called from OnUpdate on the last step then sees the end already reached and returns instead
    // of recursing.
    r.position = position;
    r.loopsDone = place.loopsDone;
    if (!Apply(r, place.progress)) return false;
    if (r.hasOnUpdate) Fire(r.onUpdate, "OnUpdate");
    for (int i = loopsBefore; i < place.loopsDone && !r.killed; ++i) Fire(r.onStepComplete, "OnStepComplete");
    if (r.killed) return false;
    if (r.position != position) return true;  // a callback moved it (Complete, Restart): that stands
    if (!completes)
        r.complete = false;
    else if (!r.complete) {
        // The flag goes up before the call, so OnComplete fires once per arrival; moving back from
        // the end clears it and lets it fire again.
        r.complete = true;
        Fire(r.onComplete, "OnComplete");
    }
    return !r.killed;
}

bool System::GoToSequence(Record& r, double position) {
    if (!r.started) {
        r.started = true;
        Fire(r.onStart, "OnStart");
        if (r.killed) return false;
    }
    if (r.target && !ObjectRegistry::Lookup(r.target)) {
        Kill(r, false);
        return false;
    }
    const double d = r.duration;
    position = std::max(0.0, position);
    const bool completes = r.loops >= 0 && position + kEps >= FullDuration(r);
    if (completes) position = FullDuration(r);
    const double prev = r.position;
    r.position = position;
    // Reached, for one, when an outer sequence runs a nested one backwards. A single segment
    // covers the whole way, and callbacks stay silent while a rewind is in progress.
    if (position < prev) {
        SequenceSegment(r, LocalTime(r, prev), LocalTime(r, position), false, rewinding_ == 0);
    } else if (d <= 0) {
        if (!r.complete) SequenceSegment(r, 0, 0, true, true);
    } else {
        double cur = prev;
        bool inclusive = prev <= 0;  // callbacks placed at 0 fire when a pass begins
        // Walks from prev to position one pass at a time. With duration 2 and Restart, going from
        // 1.5 to 2.5 plays 1.5 to 2, fires OnStepComplete, rewinds silently and plays 0 to 0.5.
        // The inclusive test lets a step that lands exactly on 2 still open the next pass and fire
        // its callbacks at 0.
        for (int guard = 0; cur < position || inclusive; ++guard) {
            double loop = std::floor(cur / d + 1e-9);
            if (r.loops >= 0) loop = std::min(loop, static_cast<double>(r.loops - 1));
            if (guard > 64) {  // a jump over many short loops: go straight to the last one
                double last = std::floor(position / d + 1e-9);
                if (r.loops >= 0) last = std::min(last, static_cast<double>(r.loops - 1));
                if (last > loop) {
                    loop = last;
                    cur = last * d;
                    inclusive = true;
                }
            }
            const double loopStart = loop * d, loopEnd = loopStart + d;
            const double segEnd = std::min(position, loopEnd);
            const double a = std::max(0.0, cur - loopStart), b = segEnd - loopStart;
            // Odd yoyo passes are mirrored: with duration 2, pass time 0.5 to 1 plays the timeline
            // from 1.5 back to 1.
            if (r.loopType == LoopType::Yoyo && static_cast<long long>(loop) % 2 == 1)
                SequenceSegment(r, Eased(r, d - a), Eased(r, d - b), inclusive, true);
            else
                SequenceSegment(r, Eased(r, a), Eased(r, b), inclusive, true);
            if (r.killed) return false;
            inclusive = false;
            cur = segEnd;
            if (segEnd + kEps < loopEnd) continue;
            Fire(r.onStepComplete, "OnStepComplete");
            if (r.killed) return false;
            if (r.loops >= 0 && loop + 1 >= r.loops) break;
            // The children go back to their start before the next pass; a yoyo turns round where
            // it stands and needs no rewind. The counter also silences timeline callbacks in
            // nested sequences.
            if (r.loopType == LoopType::Restart) {
                ++rewinding_;
                SequenceSegment(r, Eased(r, d), 0, false, false);
                --rewinding_;
            }
            cur = loopEnd;
            inclusive = true;
        }
    }
    if (r.killed) return false;
    Fire(r.onUpdate, "OnUpdate");
    if (r.killed) return false;
    if (r.position != position) return true;  // a callback moved it (Complete, Restart): that stands
    if (!completes)
        r.complete = false;
    else if (!r.complete) {
        r.complete = true;
        Fire(r.onComplete, "OnComplete");
    }
    return !r.killed;
}

// Moves the playhead from a to b and drives each child to its place at b. Going back, the items
// are visited in reverse, so where several write the same property the first in the list has the
// last word.
void System::SequenceSegment(Record& r, double a, double b, bool inclusiveStart, bool fireCallbacks) {
    const bool forward = b >= a;
    const size_t n = r.items.size();
    for (size_t k = 0; k < n && !r.killed; ++k) {
        const SequenceItem& item = r.items[forward ? k : n - 1 - k];
        if (!item.child) {
            const double p = item.start;
            // The start is left out and the end included, so a callback at 0.5 fires for 0 to 0.5
            // but not again for 0.5 to 1. inclusiveStart covers one placed right where a pass
            // begins.
            bool hit = forward ? ((p > a || (inclusiveStart && p >= a)) && p <= b)
                               : ((p < a || (inclusiveStart && p <= a)) && p >= b);
            if (hit && fireCallbacks && rewinding_ == 0) Fire(item.callback, "sequence");
            continue;
        }
        Record* c = Find(item.child);
        // A child not yet reached stays untouched, so it reads its start value when the playhead
        // arrives, after earlier children have done their work. Killed children are not found and
        // are skipped.
        if (!c || (!c->started && b < item.start)) continue;
        const double length = item.end - item.start;
        const double local = std::clamp(b - item.start, 0.0, length);
        if (c->started && c->position == local && (c->complete || local < length)) continue;
        GoTo(*c, local);
    }
}

}  // namespace engine::tweening
