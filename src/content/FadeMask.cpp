/*
 * Builds the screen transition: a tinted image with a round hole, framed by four opaque bands and
 * driven by an animator. The hole is painted in code, kept through the art cache and tinted by the
 * image colour. The bands are children of the iris, so they follow its transform, and the
 * LevelTransition on the canvas receives the animator and the iris.
 */
#include "content/FadeMask.h"

#include <cmath>

#include "content/ui/ArtCache.h"
#include "game/foundation/LevelTransition.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Assets.h"
#include "platform/render/Material.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UIObjects.h"

namespace content {

namespace {
// Shared by the iris and the bands, so no seam shows where they meet.
const engine::Color kMaskColor{0.29f, 0.16f, 0.55f, 1.f};

// Opaque outside a round opening, with a soft edge.
std::shared_ptr<engine::Sprite> PaintHoleSprite() {
    auto tex = std::make_shared<engine::Texture>();
    const int n = 256;
    tex->Resize(n, n);
    tex->repeat = false;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Adding 0.5 samples pixel centres, which keeps the circle symmetric: x = 0 gives
            // about -0.498 and x = 255 about 0.498.
            float dx = (x + 0.5f) / n - 0.5f, dy = (y + 0.5f) / n - 0.5f;
            float d = std::sqrt(dx * dx + dy * dy);
            // Alpha is 0 up to a distance of 0.44, 0.5 at 0.45 and 1 from 0.46. The middle of an
            // edge lies near 0.498, so the image border is fully opaque and joins the bands.
            float a = engine::math::Clamp01((d - 0.44f) / 0.02f);
            tex->SetPixel(x, y, {1, 1, 1, a});
        }
    return engine::Sprite::Create(tex);
}

// Painted on the first start and read back from the data folder after.
std::shared_ptr<engine::Sprite> MakeHoleSprite() {
    // The static keeps one sprite for the whole run, so masks built for later scene loads share
    // it.
    static std::shared_ptr<engine::Sprite> sprite = art_cache::Load("fade/hole", PaintHoleSprite);
    return sprite;
}

engine::Image* Panel(const char* name, engine::Transform* parent, engine::Vector2 pos, engine::Vector2 size) {
    auto* img = engine::CreateUIObject<engine::Image>(name, parent, {0.5f, 0.5f}, size, pos);
    img->color = kMaskColor;
    img->raycastTarget = false;
    return img;
}
}  // namespace

game::LevelTransition* BuildFadeMask() {
    engine::Canvas* canvas = engine::CreateCanvas("TransitionCanvas", 1000);
    canvas->screenMatchMode = engine::ScreenMatchMode::Expand;
    const float hole = 1200.f, far = 200000.f;
    auto* iris = engine::CreateUIObject<engine::Image>("Mask", canvas->transform(), {0.5f, 0.5f}, {hole, hole});
    iris->color = kMaskColor;
    iris->raycastTarget = false;
    iris->sprite = MakeHoleSprite();
    // Opaque bands around the opening keep the screen covered however small it gets.
    engine::Transform* t = iris->transform();
    // The centre is at -(1200 + 200000) / 2 = -100600, so the band spans -200600 to -600 and ends
    // exactly at the iris edge. The side bands are tall enough to cover the corners, which is why
    // the top and bottom ones are just as wide as the hole.
    Panel("Left", t, {-(hole + far) / 2, 0}, {far, far * 2});
    Panel("Right", t, {(hole + far) / 2, 0}, {far, far * 2});
    Panel("Top", t, {0, (hole + far) / 2}, {hole, far});
    Panel("Bottom", t, {0, -(hole + far) / 2}, {hole, far});

    auto* animator = iris->gameObject()->AddComponent<engine::Animator>();
    animator->runtimeAnimatorController = engine::AssetRegistry::Get().TryFind<engine::AnimatorController>("FadeMask");
    // Unscaled time keeps the fade moving while the game's time scale is 0.
    animator->updateMode = engine::AnimatorUpdateMode::UnscaledTime;
    auto* transition = canvas->gameObject()->AddComponent<game::LevelTransition>();
    transition->animator = animator;
    transition->maskShape = iris;
    transition->defaultSprite = iris->sprite;
    return transition;
}

}  // namespace content
