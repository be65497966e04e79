/*
 * Builds the banner and hit vignette controllers and the gauge's pop clip from hand-set keys, and
 * keeps them in the asset registry. A getter first looks its asset up by name and builds it only
 * when it is not found, so repeated calls share one object. Building a controller registers its
 * clips as well, under their own names and with the same lookup. The registry takes ownership;
 * callers get plain pointers.
 */
#include "content/ui/UiAnimations.h"

#include <memory>

#include "game/ui/AssetProgressionGauge.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Assets.h"

namespace content::ui_animations {

using engine::AnimationClip;
using engine::AnimatorController;
using engine::CurveProperty;
using engine::Vector3;

namespace {
template <class T>
T* Registered(const char* name, T* (*make)()) {
    // The name is the identity: make runs only when no T is registered under it, and its result
    // goes straight into a unique_ptr handed to the registry.
    auto& registry = engine::AssetRegistry::Get();
    if (auto* found = registry.TryFind<T>(name)) return found;
    return static_cast<T*>(registry.Add(name, std::unique_ptr<T>(make())));
}

// Adds a new clip without looking for an existing one, so callers must check the name first, as
// ClipOnce and PopAssetProgressionSprite do.
AnimationClip* Clip(const char* name, float length, bool loop) {
    auto* clip = static_cast<AnimationClip*>(engine::AssetRegistry::Get().Add(name, std::make_unique<AnimationClip>()));
    clip->length = length;
    clip->loop = loop;
    return clip;
}

// When the name is already registered, the length, loop and keys passed here are ignored. The keys
// come as a plain function pointer, so the lambdas given cannot capture anything.
AnimationClip* ClipOnce(const char* name, float length, bool loop, void (*keys)(AnimationClip&)) {
    auto& registry = engine::AssetRegistry::Get();
    if (auto* found = registry.TryFind<AnimationClip>(name)) return found;
    AnimationClip* clip = Clip(name, length, loop);
    keys(*clip);
    return clip;
}

AnimatorController* MakeBanner() {
    AnimationClip* in = ClipOnce("UI_BannerIn", 0.45f, false, [](AnimationClip& c) {
        // Overshoots to 1.25, dips to 0.94 and settles at 1, the scale at which the idle clip
        // begins, so the change of state does not jump.
        c.AddCurve("", CurveProperty::LocalScale)
            .AddKey(0, Vector3(0.f))
            .AddKey(0.2f, Vector3(1.25f))
            .AddKey(0.32f, Vector3(0.94f))
            .AddKey(0.45f, Vector3(1.f));
        c.AddCurve("", CurveProperty::LocalEulerAngles)
            .AddKey(0, Vector3(0, 0, -10))
            .AddKey(0.25f, Vector3(0, 0, 4))
            .AddKey(0.45f, Vector3(0, 0, 0));
    });
    AnimationClip* idle = ClipOnce("UI_BannerIdle", 1.2f, true, [](AnimationClip& c) {
        // The first and last keys are equal, so the loop closes without a step.
        c.AddCurve("", CurveProperty::LocalScale)
            .AddKey(0, Vector3(1.f))
            .AddKey(0.6f, Vector3(1.06f))
            .AddKey(1.2f, Vector3(1.f));
    });
    AnimationClip* away = ClipOnce("UI_BannerPutAway", 0.35f, false, [](AnimationClip& c) {
        c.AddCurve("", CurveProperty::LocalScale)
            .AddKey(0, Vector3(1.f))
            .AddKey(0.12f, Vector3(1.22f))
            .AddKey(0.35f, Vector3(0.f));
    });
    auto* c = new AnimatorController();
    c->AddTrigger("PutAway");
    auto& layer = c->AddLayer("Base Layer");
    layer.AddState("In", in);
    layer.AddState("Idle", idle);
    layer.AddState("PutAway", away);
    layer.defaultState = "In";
    // An exit time of 1 is the full length of the clip, so the idle bounce starts after 0.45
    // seconds.
    layer.AddTransition("In", "Idle").SetExitTime(1.f);
    // Without the ban on self transitions, a second trigger during the exit could start the
    // shrinking again from full size.
    layer.AddAnyStateTransition("PutAway").When(engine::AnimatorConditionMode::If, "PutAway").canTransitionToSelf =
        false;
    // Comes last, once the trigger, states and transitions it works on are in place.
    c->Resolve();
    return c;
}

AnimatorController* MakeHitVignette() {
    AnimationClip* rest = ClipOnce("UI_VignetteIdle", 1.f, true, [](AnimationClip& c) {
        // A single key holds the resting scale for the whole loop.
        c.AddCurve("", CurveProperty::LocalScale).AddKey(0, Vector3(kVignetteRestScale));
    });
    // Starts and ends at the resting scale, so entering from and returning to the idle state is
    // seamless: 2.6 down to 1 in 0.07 seconds, a small rebound to 1.08, then back out by 0.5.
    AnimationClip* hit = ClipOnce("UI_VignetteHit", 0.5f, false, [](AnimationClip& c) {
        // Straight between keys: a smooth curve dips below 1 after the fast zoom in, and the
        // vignette's edges would show inside the screen.
        c.AddCurve("", CurveProperty::LocalScale)
            .AddKey(0, Vector3(kVignetteRestScale))
            .AddKey(0.07f, Vector3(1.f))
            .AddKey(0.2f, Vector3(1.08f))
            .AddKey(0.5f, Vector3(kVignetteRestScale))
            .interpolation = engine::CurveInterpolation::Linear;
    });
    auto* c = new AnimatorController();
    c->AddTrigger("Hit");
    auto& layer = c->AddLayer("Base Layer");
    layer.AddState("Idle", rest);
    layer.AddState("Hit", hit);
    layer.defaultState = "Idle";
    layer.AddAnyStateTransition("Hit").When(engine::AnimatorConditionMode::If, "Hit");
    // Returns by itself when the clip has played through; no second trigger is needed.
    layer.AddTransition("Hit", "Idle").SetExitTime(1.f);
    c->Resolve();
    return c;
}

AnimationClip* MakePop() {
    AnimationClip* clip = Clip(game::AssetProgressionGauge::kPopClip, 0.6f, false);
    // The swings shrink from 1.35 through 0.9 and 1.1 to 1, while the tilt below goes from 8
    // degrees to -6 and back to 0. Both end where they began, so the gauge is left as it was.
    clip->AddCurve("", CurveProperty::LocalScale)
        .AddKey(0, Vector3(1.f))
        .AddKey(0.15f, Vector3(1.35f))
        .AddKey(0.3f, Vector3(0.9f))
        .AddKey(0.45f, Vector3(1.1f))
        .AddKey(0.6f, Vector3(1.f));
    clip->AddCurve("", CurveProperty::LocalEulerAngles)
        .AddKey(0, Vector3(0.f))
        .AddKey(0.15f, Vector3(0, 0, 8))
        .AddKey(0.3f, Vector3(0, 0, -6))
        .AddKey(0.6f, Vector3(0.f));
    return clip;
}
}  // namespace

AnimatorController* Banner() { return Registered<AnimatorController>("UI_BannerController", &MakeBanner); }
AnimatorController* HitVignette() {
    return Registered<AnimatorController>("UI_HitVignetteController", &MakeHitVignette);
}
AnimationClip* PopAssetProgressionSprite() {
    auto& registry = engine::AssetRegistry::Get();
    // The check has to be here, because MakePop adds its clip unconditionally.
    if (auto* found = registry.TryFind<AnimationClip>(game::AssetProgressionGauge::kPopClip)) return found;
    return MakePop();
}

}  // namespace content::ui_animations
