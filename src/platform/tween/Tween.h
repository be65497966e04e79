#pragma once
// Tweens: values driven over time by an easing curve, updated once per frame after Update and
// the routines. A Tween is a small id-based handle: copy it freely; once its tween is gone
// (finished, killed, or its target destroyed) every call on it is a harmless no-op.
//
//   DOMove(transform, target, 0.5f).SetEase(Ease::OutBack).OnComplete([] { ... });
//   Tween::To([img] { return img->fillAmount; }, [img](float v) { img->fillAmount = v; }, 1.f, 0.3f)
//       .SetTarget(img);
//   co_await DOScale(transform, 2.f, 1.f).WaitForCompletion();
//
// Defaults: easing OutQuad (Linear for sequences), one loop, scaled game time, killed when
// complete. A tween bound to a target (SetTarget, or the Transform of a shortcut) dies silently
// when the target is destroyed; nothing is called on a dead target.
#include <cstdint>
#include <functional>
#include <type_traits>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/loop/Routine.h"
#include "platform/tween/Ease.h"

namespace engine {

enum class LoopType { Restart, Yoyo };
// Fast: the shortest way to the end rotation. FastBeyond360: Euler angles interpolated as
// given, so a 720 degree end value spins twice.
enum class RotateMode { Fast, FastBeyond360 };
using TweenCallback = std::function<void()>;

namespace tweening {
enum class ValueKind : std::uint8_t { Float, Int, Vector2, Vector3, Color, Alpha };
using Getter = std::function<Vector4()>;
using Setter = std::function<void(const Vector4&)>;
// Handle operations; a dead id is ignored.
void SetEase(std::uint64_t id, Ease ease, float overshoot);
void SetDelay(std::uint64_t id, float seconds);
void SetLoops(std::uint64_t id, int loops, LoopType type);
void SetUpdate(std::uint64_t id, bool ignoreTimeScale);
void SetTarget(std::uint64_t id, const Object* target);
void SetAutoKill(std::uint64_t id, bool autoKill);
void SetRelative(std::uint64_t id, bool relative);
void SetTimeScale(std::uint64_t id, float scale);
enum class Event { Start, Update, StepComplete, Complete, Kill };
void SetCallback(std::uint64_t id, Event event, TweenCallback callback);
void Complete(std::uint64_t id);
void Kill(std::uint64_t id, bool complete);
void Pause(std::uint64_t id);
void Play(std::uint64_t id);
void Restart(std::uint64_t id);
bool IsActive(std::uint64_t id);
bool IsPlaying(std::uint64_t id);
bool IsComplete(std::uint64_t id);
float Duration(std::uint64_t id, bool includeLoops);
float Elapsed(std::uint64_t id, bool includeLoops);
int CompletedLoops(std::uint64_t id);
std::uint64_t MakeValue(ValueKind kind, Getter getter, Setter setter, const Vector4& end, float duration);

template <class T>
struct ValueTraits;
template <>
struct ValueTraits<float> {
    static constexpr ValueKind kind = ValueKind::Float;
    static Vector4 To(float v) { return {v, 0, 0, 0}; }
    static float From(const Vector4& v) { return v.x; }
};
template <>
struct ValueTraits<int> {
    static constexpr ValueKind kind = ValueKind::Int;
    static Vector4 To(int v) { return {static_cast<float>(v), 0, 0, 0}; }
    static int From(const Vector4& v) { return static_cast<int>(std::lround(v.x)); }
};
template <>
struct ValueTraits<Vector2> {
    static constexpr ValueKind kind = ValueKind::Vector2;
    static Vector4 To(const Vector2& v) { return {v.x, v.y, 0, 0}; }
    static Vector2 From(const Vector4& v) { return {v.x, v.y}; }
};
template <>
struct ValueTraits<Vector3> {
    static constexpr ValueKind kind = ValueKind::Vector3;
    static Vector4 To(const Vector3& v) { return {v.x, v.y, v.z, 0}; }
    static Vector3 From(const Vector4& v) { return {v.x, v.y, v.z}; }
};
template <>
struct ValueTraits<Color> {
    static constexpr ValueKind kind = ValueKind::Color;
    static Vector4 To(const Color& c) { return {c.r, c.g, c.b, c.a}; }
    static Color From(const Vector4& v) { return {v.x, v.y, v.z, v.w}; }
};
}  // namespace tweening

// The operations every tween handle offers; setters chain.
template <class Self>
class TweenHandle {
public:
    std::uint64_t id = 0;

    Self& SetEase(Ease ease, float overshoot = easing::kDefaultOvershoot) {
        return Do(&tweening::SetEase, ease, overshoot);
    }
    // Seconds before the tween starts (its start value is read when the delay is over).
    Self& SetDelay(float seconds) { return Do(&tweening::SetDelay, seconds); }
    // -1 loops forever.
    Self& SetLoops(int loops, LoopType type = LoopType::Restart) { return Do(&tweening::SetLoops, loops, type); }
    // True: runs on real time, also while the time scale is 0.
    Self& SetUpdate(bool ignoreTimeScale) { return Do(&tweening::SetUpdate, ignoreTimeScale); }
    Self& SetTarget(const Object* target) { return Do(&tweening::SetTarget, target); }
    // False keeps a completed tween alive for Restart.
    Self& SetAutoKill(bool autoKill) { return Do(&tweening::SetAutoKill, autoKill); }
    // The end value is taken as an offset from the start value.
    Self& SetRelative(bool relative = true) { return Do(&tweening::SetRelative, relative); }
    Self& SetTimeScale(float scale) { return Do(&tweening::SetTimeScale, scale); }
    Self& OnStart(TweenCallback cb) { return On(tweening::Event::Start, std::move(cb)); }
    Self& OnUpdate(TweenCallback cb) { return On(tweening::Event::Update, std::move(cb)); }
    Self& OnStepComplete(TweenCallback cb) { return On(tweening::Event::StepComplete, std::move(cb)); }
    Self& OnComplete(TweenCallback cb) { return On(tweening::Event::Complete, std::move(cb)); }
    Self& OnKill(TweenCallback cb) { return On(tweening::Event::Kill, std::move(cb)); }

    // Jumps to the end (the last loop's end) and fires the completion callback; no effect on
    // infinite loops.
    void Complete() const { tweening::Complete(id); }
    // Stops the tween for good; with `complete` it first jumps to the end.
    void Kill(bool complete = false) const { tweening::Kill(id, complete); }
    void Pause() const { tweening::Pause(id); }
    void Play() const { tweening::Play(id); }
    // Back to the start (delay included) and playing again.
    void Restart() const { tweening::Restart(id); }

    bool IsActive() const { return tweening::IsActive(id); }
    bool IsPlaying() const { return tweening::IsPlaying(id); }
    bool IsComplete() const { return tweening::IsComplete(id); }
    float Duration(bool includeLoops = true) const { return tweening::Duration(id, includeLoops); }
    float Elapsed(bool includeLoops = true) const { return tweening::Elapsed(id, includeLoops); }
    int CompletedLoops() const { return tweening::CompletedLoops(id); }

    // For `co_await` inside a routine: resumes once the tween has completed or is gone.
    WaitUntil WaitForCompletion() const {
        std::uint64_t self = id;
        return WaitUntil([self] { return !tweening::IsActive(self) || tweening::IsComplete(self); });
    }
    // Resumes once the tween is gone (killed, or completed and killed).
    WaitUntil WaitForKill() const {
        std::uint64_t self = id;
        return WaitUntil([self] { return !tweening::IsActive(self); });
    }

    explicit operator bool() const { return IsActive(); }

private:
    template <class F, class... A>
    Self& Do(F f, A... args) {
        f(id, args...);
        return static_cast<Self&>(*this);
    }
    Self& On(tweening::Event e, TweenCallback cb) {
        tweening::SetCallback(id, e, std::move(cb));
        return static_cast<Self&>(*this);
    }
};

class Tween : public TweenHandle<Tween> {
public:
    Tween() = default;
    explicit Tween(std::uint64_t tweenId) { id = tweenId; }

    // Tweens any float, int, Vector2, Vector3 or Color property reached through a getter and a
    // setter. The start value is read when the tween starts. Bind it to the property's owner
    // with SetTarget so it stops when the owner is destroyed.
    template <class G, class S>
    static Tween To(G getter, S setter, std::decay_t<std::invoke_result_t<G&>> endValue, float duration) {
        using T = std::decay_t<std::invoke_result_t<G&>>;
        using Traits = tweening::ValueTraits<T>;
        return Tween(tweening::MakeValue(
            Traits::kind, [g = std::move(getter)]() mutable { return Traits::To(g()); },
            [s = std::move(setter)](const Vector4& v) mutable { s(Traits::From(v)); }, Traits::To(endValue), duration));
    }
    // Tweens only the alpha of a colour property (a fade).
    template <class G, class S>
    static Tween ToAlpha(G getter, S setter, float endAlpha, float duration) {
        using Traits = tweening::ValueTraits<Color>;
        return Tween(tweening::MakeValue(
            tweening::ValueKind::Alpha, [g = std::move(getter)]() mutable { return Traits::To(g()); },
            [s = std::move(setter)](const Vector4& v) mutable { s(Traits::From(v)); }, Vector4(0, 0, 0, endAlpha),
            duration));
    }
};

// A timeline of tweens, intervals and callbacks played as one tween. Tweens added to a sequence
// are driven by it (their own delay becomes leading space, infinite loops become one loop).
class Sequence : public TweenHandle<Sequence> {
public:
    Sequence() = default;
    explicit Sequence(std::uint64_t sequenceId) { id = sequenceId; }
    operator Tween() const { return Tween(id); }

    // Adds at the end of the timeline.
    Sequence& Append(Tween tween);
    // Adds at the start time of the previously added tween, so both play together.
    Sequence& Join(Tween tween);
    // Adds at a given time.
    Sequence& Insert(float atPosition, Tween tween);
    Sequence& AppendInterval(float seconds);
    // Shifts everything already added later by `seconds`.
    Sequence& PrependInterval(float seconds);
    Sequence& Prepend(Tween tween);
    Sequence& AppendCallback(TweenCallback callback);
    Sequence& InsertCallback(float atPosition, TweenCallback callback);
};

}  // namespace engine
