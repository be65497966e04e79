#pragma once
// The HUD's authored animations, made in code: the banners' pop-in, idle bounce and "PutAway"
// exit, the hit vignette's "Hit" flash (it grows its clear centre back over the edges), and the
// unlock gauge's "PopAssetProgressionSprite". Registered with the asset registry once.
namespace engine {
class AnimationClip;
class AnimatorController;
}  // namespace engine

namespace content::ui_animations {

// States "In" (default) -> "Idle"; trigger "PutAway" from any state to "PutAway" (shrinks away).
engine::AnimatorController* Banner();
// States "Idle" (edges off screen) and "Hit"; trigger "Hit" from any state, back to "Idle".
engine::AnimatorController* HitVignette();
// The legacy clip of the full unlock gauge.
engine::AnimationClip* PopAssetProgressionSprite();

// The vignette's scale at rest: its tinted edges lie beyond the screen.
constexpr float kVignetteRestScale = 2.6f;

}  // namespace content::ui_animations
