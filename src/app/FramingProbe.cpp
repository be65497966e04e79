/*
 * Measures how well the camera frames the monster during play and prints one line per run.
 * LateUpdate follows the game state: it starts a run, takes a sample every few frames once the
 * camera has settled, and calls Finish when play stops or the manager is replaced. Sample projects
 * world boxes to the viewport and updates the record with the monster's height, whether the track
 * ahead can be seen, and how much debris hides the monster. The peaks keep the time at which they
 * were reached.
 */
#include "app/FramingProbe.h"

#include <algorithm>
#include <cmath>
#include <array>
#include <cstdio>
#include <vector>

#include <fmt/format.h>

#include "game/level/GameManager.h"
#include "game/player/Character_Controller.h"
#include "platform/destruction/DebrisPiece.h"
#include "platform/loop/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/spline/SplineComputer.h"
#include "platform/spline/SplineFollower.h"

namespace app {

using engine::Vector3;

namespace {

// The sides start inverted, so the first corner projected replaces them all. A rectangle left
// untouched is not valid(), which is how Project reports that it has no result.
struct ScreenRect {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    float depth = 1e9f;  // nearest corner, metres in front of the camera
    bool valid() const { return x1 > x0 && y1 > y0; }
    bool Contains(float x, float y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
};

ScreenRect Project(const engine::Camera& cam, const engine::Bounds& b) {
    ScreenRect r;
    for (int i = 0; i < 8; ++i) {
        // The three bits of `i` choose the sign on each axis: i = 5 is binary 101 and gives +x,
        // -y, +z.
        Vector3 corner = b.center + Vector3((i & 1) ? b.extents.x : -b.extents.x, (i & 2) ? b.extents.y : -b.extents.y,
                                            (i & 4) ? b.extents.z : -b.extents.z);
        Vector3 v = cam.WorldToViewportPoint(corner);
        if (v.z <= 0.05f) return ScreenRect{};  // partly behind the camera: not a sensible rectangle
        r.x0 = std::min(r.x0, v.x);
        r.x1 = std::max(r.x1, v.x);
        r.y0 = std::min(r.y0, v.y);
        r.y1 = std::max(r.y1, v.y);
        r.depth = std::min(r.depth, v.z);
    }
    return r;
}

std::vector<engine::Renderer*> FormRenderers(game::Character_Controller& cc) {
    // An index out of range or an empty slot gives an empty list, which MonsterBounds turns into a
    // skipped sample.
    int form = cc.currentEvolution;
    if (form < 0 || form >= static_cast<int>(cc.characterEvolutions.size()) ||
        !cc.characterEvolutions[static_cast<size_t>(form)])
        return {};
    std::vector<engine::Renderer*> out;
    for (engine::Renderer* r :
         cc.characterEvolutions[static_cast<size_t>(form)]->GetComponentsInChildren<engine::Renderer>())
        if (r->enabled()) out.push_back(r);
    return out;
}

// Whether the segment from `a` to `b` passes through the box (slab test).
bool SegmentHits(const Vector3& a, const Vector3& b, const engine::Bounds& box) {
    // t0 to t1 is the stretch of the segment, as fractions of its length, that lies within the
    // slabs seen so far. From 0 to 10 against a slab of 4 to 6 leaves 0.4 to 0.6; if the next axis
    // allows only 0.7 to 0.9, t0 passes t1 and the segment misses.
    float t0 = 0.f, t1 = 1.f;
    for (int axis = 0; axis < 3; ++axis) {
        float d = b[axis] - a[axis];
        float lo = box.min()[axis], hi = box.max()[axis];
        // Along this axis the segment hardly moves, so dividing by `d` would be meaningless: it is
        // either between the two faces for its whole length or misses the box.
        if (std::fabs(d) < 1e-6f) {
            if (a[axis] < lo || a[axis] > hi) return false;
            continue;
        }
        float u = (lo - a[axis]) / d, w = (hi - a[axis]) / d;
        if (u > w) std::swap(u, w);
        t0 = std::max(t0, u);
        t1 = std::min(t1, w);
        if (t0 > t1) return false;
    }
    return true;
}

// The first box is copied, not merged, so that the initial contents of `out` cannot stretch the
// result. With no parts it returns false and leaves `out` as it was.
bool MonsterBounds(const std::vector<engine::Renderer*>& parts, engine::Bounds& out) {
    bool any = false;
    for (engine::Renderer* r : parts) {
        engine::Bounds b = r->worldBounds();
        if (!any)
            out = b;
        else {
            out.Encapsulate(b.min());
            out.Encapsulate(b.max());
        }
        any = true;
    }
    return any;
}

// The part of `monster` hidden by flying pieces nearer to the camera, on a grid of sample points
// (a lower bound: each piece counts as the ball inside its box).
float CoveredByDebris(const engine::Camera& cam, const ScreenRect& monster, float monsterDepth) {
    std::vector<ScreenRect> near;
    for (engine::Renderer* r : engine::Renderer::allRenderers()) {
        auto* piece = r->GetComponent<engine::DebrisPiece>();
        if (!piece || piece->state() != engine::DebrisState::Live) continue;
        // A tumbling piece's box overstates it: count the ball inside it.
        engine::Bounds b = r->worldBounds();
        float radius = std::min({b.extents.x, b.extents.y, b.extents.z});
        ScreenRect p = Project(cam, engine::Bounds{b.center, Vector3(radius)});
        // The piece's nearest corner is compared with the depth Sample passes in, that of the
        // monster's centre. Pieces whose rectangles do not overlap the monster's are dropped, as
        // no sample point could fall in them.
        if (p.valid() && p.depth < monsterDepth && p.x1 > monster.x0 && p.x0 < monster.x1 && p.y1 > monster.y0 &&
            p.y0 < monster.y1)
            near.push_back(p);
    }
    if (near.empty()) return 0.f;
    // The points are the centres of 12 by 12 cells, 144 in all. A point behind several pieces
    // counts once, so 36 hidden points give 0.25.
    constexpr int kGrid = 12;
    int covered = 0;
    for (int i = 0; i < kGrid; ++i)
        for (int j = 0; j < kGrid; ++j) {
            float x = monster.x0 + (monster.x1 - monster.x0) * (static_cast<float>(i) + 0.5f) / kGrid;
            float y = monster.y0 + (monster.y1 - monster.y0) * (static_cast<float>(j) + 0.5f) / kGrid;
            for (const ScreenRect& p : near)
                if (p.Contains(x, y)) {
                    ++covered;
                    break;
                }
        }
    return static_cast<float>(covered) / (kGrid * kGrid);
}

}  // namespace

std::string FramingRecord::Line() const {
    // Multiplying first keeps the whole-number division from giving 0; the fraction is dropped, so
    // 2 of 3 samples print as 66%.
    int aheadPercent = samples > 0 ? trackAheadInView * 100 / samples : 0;
    return fmt::format(
        "framing: level {0} | monster up to {1:.2f} of the screen height (at {2:.1f} s) | track ahead in view {3}% | "
        "debris covers up to {4:.2f} of the monster (at {5:.1f} s) | {6} samples",
        level, tallestOnScreen, tallestAt, aheadPercent, mostCovered, mostCoveredAt, samples);
}

void FramingProbe::LateUpdate() {
    game::GameManager* gm = game::GameManager::instance();
    if (!gm) return;
    // A different manager instance means a new record. The run in progress has to be finished
    // first, or its figures would be overwritten before they are printed. Level index 0 is shown
    // as level 1.
    if (gm->GetInstanceID() != managerId_) {
        if (running_) Finish();
        managerId_ = gm->GetInstanceID();
        record_ = FramingRecord{};
        record_.level = gm->currentLevel() + 1;
    }
    const bool playing = gm->gameState == game::GameManager::GameState::Playing;
    if (playing) {
        // The start time is taken on the first playing frame only. The frame counter below sits
        // behind the settling test, so frames before that time do not advance it.
        if (!running_) runStart_ = engine::Time::time();
        running_ = true;
        // The camera leaves the title framing over the run's first moment.
        if (engine::Time::time() - runStart_ >= settleSeconds && ++frame_ % everyNthFrame == 0) Sample();
    } else if (running_) {
        Finish();
    }
}

void FramingProbe::Finish() {
    running_ = false;
    // A run that ended before its first sample prints nothing.
    if (record_.samples > 0) std::printf("%s\n", record_.Line().c_str());
    record_.samples = 0;
}

void FramingProbe::Sample() {
    game::GameManager* gm = game::GameManager::instance();
    game::Character_Controller* cc = gm ? gm->charCon.get() : nullptr;
    engine::Camera* cam = engine::Camera::main();
    if (!cc || !cam || !cc->splineFollower || !cc->splineFollower->spline()) return;
    const std::vector<engine::Renderer*> parts = FormRenderers(*cc);
    engine::Bounds bounds;
    if (!MonsterBounds(parts, bounds)) return;
    ScreenRect monster = Project(*cam, bounds);
    if (!monster.valid()) return;
    // The count goes up only once the monster has a valid rectangle, so frames skipped above do
    // not lower the percentage of track in view.
    ++record_.samples;
    // How tall it stands: its vertical extent through its middle (box corners would add its depth).
    Vector3 foot = cam->WorldToViewportPoint(Vector3(bounds.center.x, bounds.min().y, bounds.center.z));
    Vector3 head = cam->WorldToViewportPoint(Vector3(bounds.center.x, bounds.max().y, bounds.center.z));
    // Viewport heights run from 0 at the bottom to 1 at the top, and only the visible part counts:
    // feet at -0.2 and head at 0.7 give 0.7, not 0.9.
    const float tall = std::min(head.y, 1.f) - std::max(foot.y, 0.f);
    if (tall > record_.tallestOnScreen) {
        record_.tallestOnScreen = tall;
        record_.tallestAt = engine::Time::time();
    }

    engine::SplineFollower& follower = *cc->splineFollower;
    engine::SplineComputer& spline = *follower.spline();
    // The track ahead starts at the monster's front (a grown monster's own length covers some of it).
    const float front = std::max(bounds.extents.x, bounds.extents.z);
    // The distance is what the follower covers in aheadSeconds plus the monster's half length: at
    // speed 10, with 2 seconds and a half length of 3, the point lies 23 along the spline from the
    // follower.
    double ahead = spline.Travel(follower.GetPercent(), follower.followSpeed * aheadSeconds + front);
    const Vector3 aheadPoint = spline.EvaluatePosition(ahead);
    Vector3 v = cam->WorldToViewportPoint(aheadPoint);
    // The depth test is needed because a point behind the camera can also project to x and y
    // between 0 and 1.
    bool inView = v.z > 0 && v.x > 0 && v.x < 1 && v.y > 0 && v.y < 1;
    bool behindMonster = false;
    for (engine::Renderer* r : parts) {
        // A turned part's box overstates it: a cube of its middle extent stands for it.
        engine::Bounds b = r->worldBounds();
        // After sorting, e[1] is the middle extent: 1, 4 and 2 become 1, 2, 4, and the part is
        // tested as a cube reaching 2 from its centre each way.
        float e[3] = {b.extents.x, b.extents.y, b.extents.z};
        std::sort(e, e + 3);
        behindMonster = behindMonster ||
                        SegmentHits(cam->transform()->position(), aheadPoint, engine::Bounds{b.center, Vector3(e[1])});
    }
    if (inView && !behindMonster) ++record_.trackAheadInView;

    float covered = CoveredByDebris(*cam, monster, cam->WorldToViewportPoint(bounds.center).z);
    // Only a strictly larger share replaces the peak, so the time stored is the first at which it
    // was reached.
    if (covered > record_.mostCovered) {
        record_.mostCovered = covered;
        record_.mostCoveredAt = engine::Time::time();
    }
}

}  // namespace app
