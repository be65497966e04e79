#pragma once
// Internal: the pooled tween records and their per-frame update. Records live in a deque (their
// addresses stay put while callbacks create more tweens) and are reused through a free list, so
// a running tween costs no allocation per frame. Handles carry index and generation.
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "platform/tween/Tween.h"

namespace engine::tweening {

enum class Kind : std::uint8_t {
    Value,
    Virtual,
    Interval,
    Move,
    LocalMove,
    Rotate,
    LocalRotate,
    Scale,
    Punch,
    Sequence
};
enum class PunchChannel : std::uint8_t { Scale, LocalPosition, LocalRotation };

struct SequenceItem {
    std::uint64_t child = 0;  // 0: a callback item
    double start = 0;
    double end = 0;
    TweenCallback callback;
};

struct Record {
    std::uint32_t generation = 1;
    std::uint32_t index = 0;
    bool inUse = false;
    bool killed = false;
    bool playing = true;
    bool started = false;
    bool delayDone = false;
    bool complete = false;
    bool unscaled = false;
    bool autoKill = true;
    bool relative = false;
    bool quaternionEnd = false;
    bool hasOnUpdate = false;  // spares the per-frame look at a callback that is not there  // Rotate/LocalRotate: qTo
                               // was given, not Euler angles
    std::uint64_t parent = 0;  // the sequence driving this tween
    Kind kind = Kind::Value;
    ValueKind valueKind = ValueKind::Float;
    PunchChannel punch = PunchChannel::Scale;
    RotateMode rotateMode = RotateMode::Fast;
    std::uint8_t axisMask = 7;  // Move/LocalMove: the axes that move
    Ease ease = Ease::OutQuad;
    float overshoot = easing::kDefaultOvershoot;
    LoopType loopType = LoopType::Restart;
    int loops = 1;
    int vibrato = 10;
    float elasticity = 1;
    double duration = 0;
    float delay = 0;
    float elapsedDelay = 0;
    float timeScale = 1;
    double position = 0;     // time over all loops, delay excluded
    int loopsDone = 0;       // loops completed at `position`
    ObjectId target = 0;     // identity for kill-by-target; the tween dies with it
    ObjectId transform = 0;  // the Transform a shortcut drives
    Vector4 from{0}, to{0}, change{0};
    Quaternion qFrom{1, 0, 0, 0}, qTo{1, 0, 0, 0};
    Getter getter;
    Setter setter;
    std::function<void(float)> onVirtual;
    TweenCallback onStart, onUpdate, onStepComplete, onComplete, onKill;
    std::vector<SequenceItem> items;
    double lastInsert = 0;
};

class System {
public:
    static System& Get();

    std::uint64_t Create(Kind kind, float duration);
    // The live record of a handle, or null.
    Record* Find(std::uint64_t id);
    std::uint64_t IdOf(const Record& r) const {
        return (static_cast<std::uint64_t>(r.generation) << 32) | (r.index + 1);
    }

    void Update(float scaledDelta, float unscaledDelta);
    // Moves a tween to `position` (time over its loops), firing its callbacks. False when it died.
    bool GoTo(Record& r, double position);
    void Complete(Record& r);
    void Kill(Record& r, bool fireOnKill);
    void Restart(Record& r);
    // Hands a tween over to a sequence, which drives it from now on.
    void Adopt(Record& sequence, Record& child);

    // Sequence time within the current loop, for a position over all loops.
    double LocalTime(const Record& r, double position) const;

    int KillTarget(ObjectId target, bool complete);
    int CompleteTarget(ObjectId target);
    int KillAll(bool complete);
    int ActiveCount() const;
    int PlayingCount() const;
    bool IsTweening(ObjectId target) const;
    double FullDuration(const Record& r) const;
    // Drops every tween without callbacks (engine reset).
    void Reset();
    Ease defaultEase = Ease::OutQuad;

private:
    struct Busy {
        System& s;
        explicit Busy(System& sys) : s(sys) { ++s.busy_; }
        ~Busy() { --s.busy_; }
    };
    System();
    bool Startup(Record& r);
    bool Apply(Record& r, float t01);
    bool GoToSequence(Record& r, double position);
    void SequenceSegment(Record& r, double from, double to, bool inclusiveStart, bool fireCallbacks);
    void Fire(const TweenCallback& cb, const char* what);
    void Release(Record& r);
    void Sweep();

    std::deque<Record> records_;
    std::vector<std::uint32_t> free_;
    std::vector<std::uint32_t> active_;  // every live tween, in creation order
    std::vector<std::uint32_t> dying_;   // killed during an update; freed after it
    int busy_ = 0;                       // > 0 while tweens run; killed records are freed only after
    int rewinding_ = 0;                  // > 0 while a sequence rewinds (its callbacks stay silent)
};

}  // namespace engine::tweening
