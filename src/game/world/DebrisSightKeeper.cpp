/*
 * Checks watched debris against the monster's outline on screen every frame and hides or deflects
 * the pieces in its way. Watch adds a root with its start time; Update drops expired roots,
 * projects the box around the target's renderers into an outline, then tests each live piece
 * against it. The renderer lists of the target and of each root are cached between frames, while
 * boxes and depths are measured anew.
 */
#include "game/world/DebrisSightKeeper.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/destruction/DebrisPiece.h"
#include "platform/destruction/RigidRoot.h"
#include "platform/loop/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"

namespace game {

using engine::Vector3;

namespace {

// Starts inside out, with huge minimums and hugely negative maximums, so the first projected
// corner sets all four sides.
struct Outline {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    float depth = 0;      // of the monster's middle, metres in front of the camera
    float nearDepth = 0;  // of its nearest corner
    bool valid = false;
};

void ListRenderers(const engine::GameObject& g, std::vector<engine::Ref<engine::Renderer>>& out) {
    for (const auto& c : g.components())
        if (auto* r = dynamic_cast<engine::Renderer*>(c.get())) out.emplace_back(r);
    for (engine::Transform* child : g.transform()->children()) ListRenderers(*child->gameObject(), out);
}

// The box around the enabled renderers of active objects among `renderers`, taken in their order.
bool EncloseRenderers(const std::vector<engine::Ref<engine::Renderer>>& renderers, engine::Bounds& all) {
    bool any = false;
    for (const auto& ref : renderers) {
        const engine::Renderer* r = ref.get();
        if (!r || r->IsDestroyRequested() || !r->enabled() || !r->gameObject()->activeInHierarchy()) continue;
        engine::Bounds b = r->worldBounds();
        if (!any)
            all = b;
        else {
            all.Encapsulate(b.min());
            all.Encapsulate(b.max());
        }
        any = true;
    }
    return any;
}

Outline OutlineOf(const engine::ViewportProjection& project,
                  const std::vector<engine::Ref<engine::Renderer>>& renderers, float margin) {
    Outline o;
    o.nearDepth = 1e9f;
    engine::Bounds all;
    if (!EncloseRenderers(renderers, all)) return o;
    for (int i = 0; i < 8; ++i) {
        // The three low bits of i pick the corner's signs: i = 5 gives +x, -y, +z.
        Vector3 corner =
            all.center + Vector3((i & 1) ? all.extents.x : -all.extents.x, (i & 2) ? all.extents.y : -all.extents.y,
                                 (i & 4) ? all.extents.z : -all.extents.z);
        Vector3 v = project(corner);
        // A corner level with or behind the camera has no usable screen position, so the outline
        // stays invalid and Update leaves the debris alone for this frame.
        if (v.z <= 0.f) return o;
        o.x0 = std::min(o.x0, v.x);
        o.x1 = std::max(o.x1, v.x);
        o.y0 = std::min(o.y0, v.y);
        o.y1 = std::max(o.y1, v.y);
        o.nearDepth = std::min(o.nearDepth, v.z);
    }
    o.x0 -= margin;
    o.x1 += margin;
    o.y0 -= margin;
    o.y1 += margin;
    o.depth = project(all.center).z;
    o.valid = true;
    return o;
}

}  // namespace

void DebrisSightKeeper::Watch(engine::RigidRoot* root) {
    if (root) watched_.push_back({root, engine::Time::time()});
}

const std::vector<engine::Ref<engine::Renderer>>& DebrisSightKeeper::RenderersOf(engine::Transform& t) {
    TargetRenderers& cache = targetRenderers_;
    // Both the object and its structure version must match; a new target or a changed tree
    // rebuilds the list.
    if (cache.of.get() != &t || cache.structureVersion != t.structureVersion()) {
        cache.of = &t;
        cache.structureVersion = t.structureVersion();
        cache.renderers.clear();
        ListRenderers(*t.gameObject(), cache.renderers);
    }
    return cache.renderers;
}

void DebrisSightKeeper::Update() {
    const double now = engine::Time::time();
    // Runs before the early exit, so old entries go even while there is no camera or target.
    watched_.erase(std::remove_if(watched_.begin(), watched_.end(),
                                  [&](const Watched& w) { return !w.root || now - w.since > watchSeconds; }),
                   watched_.end());
    engine::Camera* cam = sightCamera.get();
    if (watched_.empty() || !cam || !target) return;
    const engine::ViewportProjection project(*cam);
    const Outline monster = OutlineOf(project, RenderersOf(*target), outlineMargin);
    if (!monster.valid) return;
    const float middle = (monster.x0 + monster.x1) * 0.5f;
    const Vector3 right = cam->transform()->right();
    const Vector3 toCamera = -cam->transform()->forward();
    for (Watched& w : watched_) {
        const auto& pieces = w.root->pieces();
        // Empty on the first pass, so it is filled then. A missing piece adds a null entry, which
        // keeps shapes[i] in step with pieces[i].
        if (w.shapes.size() != pieces.size()) {
            w.shapes.clear();
            for (const auto& ref : pieces) {
                engine::DebrisPiece* piece = ref.get();
                w.shapes.emplace_back(piece ? piece->gameObject()->GetComponent<engine::Renderer>() : nullptr);
            }
        }
        for (size_t i = 0; i < pieces.size(); ++i) {
            engine::DebrisPiece* piece = pieces[i].get();
            if (!piece || piece->state() != engine::DebrisState::Live) continue;
            engine::Rigidbody* body = piece->body();
            if (!body) continue;
            // Where the piece is seen: the middle of its mesh (a piece's pivot can sit metres away),
            // and its near side: a big piece alongside the monster reaches in front of it.
            const engine::Renderer* shape = w.shapes[i].get();
            const engine::Bounds box =
                shape ? shape->worldBounds() : engine::Bounds{piece->transform()->position(), Vector3(0)};
            const Vector3 v = project(box.center);
            const float reach = std::min({box.extents.x, box.extents.y, box.extents.z});
            // The smallest half-extent stands for the near side: a piece centred at 12 m with a
            // reach of 1.5 counts as 10.5 m away, in front of a monster at 11 m.
            if (v.z <= 0.f || v.z - reach >= monster.depth) continue;
            if (v.x < monster.x0 || v.x > monster.x1 || v.y < monster.y0 || v.y > monster.y1) continue;
            // Over the monster's body and in front of it, or close to the lens over its outline.
            const bool overBody = v.x > monster.x0 + outlineMargin && v.x < monster.x1 - outlineMargin &&
                                  v.y > monster.y0 + outlineMargin && v.y < monster.y1 - outlineMargin &&
                                  v.z - reach < monster.depth;
            // Taking the margin off again gives the bare outline. For a monster spanning 0.40 to
            // 0.60 across at 10 m, with margin 0.04, a piece level with its middle is hidden at x
            // = 0.5; at x = 0.38 it is hidden only when nearer than 4.5 m and turned aside
            // otherwise.
            if (overBody || v.z < monster.depth * hideNearerThan) {
                piece->Hide();
                ++hidden_;
                continue;
            }
            // Off to the nearer side of the monster's outline, and no longer toward the lens.
            Vector3 velocity = body->velocity();
            const float towardLens = glm::dot(velocity, toCamera);
            if (towardLens > 0.f) velocity -= toCamera * towardLens;
            const float side = v.x < middle ? -1.f : 1.f;
            const float sideways = glm::dot(velocity, right) * side;
            // Tops the outward speed up to asideSpeed and leaves a faster piece alone: one moving
            // inward at 2 m/s gets 7 + 2 = 9 m/s outward and ends at 7.
            if (sideways < asideSpeed) velocity += right * (side * (asideSpeed - sideways));
            body->SetVelocity(velocity);
            // Counts corrections, not pieces: one piece turned aside in three frames adds three.
            ++turnedAside_;
        }
    }
}

}  // namespace game
