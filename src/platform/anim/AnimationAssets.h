#pragma once
// The JSON forms of animation clips and controllers. Call RegisterAnimationAssetTypes once
// before loading the asset folder.
//
// A clip ("type": "AnimationClip"):
//   { "length": 0.6, "loop": false,
//     "curves": [ { "path": "Body/ArmR", "property": "rotation",   // position | rotation | scale
//                   "interpolation": "smooth",                       // or "linear"
//                   "keys": [ [0, [0, 0, 0]], [0.3, [-90, 0, 0]], [0.6, [0, 0, 0]] ] } ],
//     "events": [ { "time": 0.5, "function": "PunchImpact", "float": 1, "int": 2, "string": "L" } ] }
//   Key times are seconds, event times normalised; a scale key may be one number. "length"
//   defaults to the last key's time.
//
// A controller ("type": "AnimatorController"):
//   { "parameters": { "FadeIn": "trigger", "Speed": { "type": "float", "default": 1 } },
//     "layers": [ { "name": "Base Layer", "default": "Visible", "weight": 1,
//       "states": [ { "name": "Visible", "clip": "MaskCovered", "speed": 1, "speedParameter": "Speed",
//                     "loop": true } ],
//       "transitions": [ { "from": "Visible", "to": "Uncover", "when": ["FadeIn"], "duration": 0.1 },
//                        { "from": "Uncover", "to": "Hidden", "exitTime": 1 },
//                        { "from": "Any State", "to": "Dead", "when": ["Hp < 0.05", "!Invincible", "Form == 2"],
//                          "canTransitionToSelf": false, "offset": 0 } ] } ] }
//   A controller with one layer may put "states", "transitions" and "default" at the top.
//   Conditions: "Name" (bool or trigger is set), "!Name", "Name > x", "Name < x", "Name == n",
//   "Name != n". A transition has an exit time when "exitTime" is given.
#include "platform/core/Assets.h"

namespace engine {

void RegisterAnimationAssetTypes(AssetRegistry& registry = AssetRegistry::Get());

}  // namespace engine
