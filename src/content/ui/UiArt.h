#pragma once
// The HUD's generated art: 9-sliced panels and buttons, glows, rays, the hit vignette and the
// icons (gem, heart, speaker, vibration, video, lock, star, hand, arrow, chest, key, crown,
// close). Each is drawn once per process on first use and shared.
#include <memory>

namespace engine {
class Sprite;
}

namespace content::ui_art {

using SpritePtr = std::shared_ptr<engine::Sprite>;

// White shapes, tinted by the image colour.
SpritePtr RoundedPanel();   // 9-sliced, corner radius 40 at native size
SpritePtr RoundedButton();  // 9-sliced, with a soft top-to-bottom shade
SpritePtr Pill();           // 9-sliced, fully round ends
SpritePtr Gloss();          // 9-sliced white highlight for the top half of a button
SpritePtr Circle();
SpritePtr SoftGlow();  // radial glow, transparent edge
SpritePtr Rays();      // sunburst behind rewards
SpritePtr Vignette();  // clear centre, opaque edges
SpritePtr Sparkle();   // four-pointed twinkle
SpritePtr Confetti();  // a small rounded rectangle
SpritePtr BarFill();   // 9-sliced bar fill with a bright upper band

// Coloured icons.
SpritePtr Gem();
SpritePtr Heart();
SpritePtr SpeakerOn();
SpritePtr SpeakerOff();
SpritePtr VibrateOn();
SpritePtr VibrateOff();
SpritePtr Video();
SpritePtr Lock();
SpritePtr Star();
SpritePtr Hand();
SpritePtr Cursor();  // the reward bar's downward pointer
SpritePtr Chest();
SpritePtr Key();
SpritePtr Crown();
SpritePtr CloseCross();
SpritePtr Fist();
SpritePtr Skull();

}  // namespace content::ui_art
