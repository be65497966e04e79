/*
 * Answers ray, overlap and sphere-sweep queries by giving Bullet a collector object and turning
 * what it gathers into hits or colliders. A query first syncs pending transforms, except for rays
 * cast while a batch is open, then builds a filter from the layer mask and trigger choice. The
 * filter works in two stages: a quick test of the whole Bullet object before any exact geometry
 * test, then a test of the very collider that was hit. Gravity and layer rules are passed on to
 * the physics world and the collision matrix.
 */
#include "platform/physics/Physics.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/CollisionMatrix.h"
#include "platform/physics/PhysicsRuntime.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

using namespace physics_internal;

bool Physics::queriesHitTriggers = true;

Transform* RaycastHit::transform() const {
    Collider* c = collider.get();
    return c ? c->transform() : nullptr;
}

namespace {

// Rays longer than this are clipped (Bullet needs a finite end point).
constexpr float kMaxQueryDistance = 1e6f;

// Number of live QueryBatch objects. Being a count and not a flag, it lets batches nest: rays sync
// again only once the outermost one has closed.
int gOpenQueryBatches = 0;

struct QueryFilter {
    std::uint32_t mask;
    bool hitTriggers;

    // Decides from the object's tag alone, so it may let through a body whose colliders all fail
    // later, but it must not refuse one that has an acceptable collider. Objects without a tag are
    // not reported.
    bool AcceptsObject(const btCollisionObject* o) const {
        const ObjectTag* tag = TagOf(o);
        if (!tag) return false;
        if (tag->kind == ObjectKind::Trigger && !hitTriggers) return false;
        if (tag->kind == ObjectKind::Body && !tag->solid) return false;
        // A body's colliders may sit on other layers: they are checked one by one.
        return tag->kind == ObjectKind::Body || ((mask >> tag->layer) & 1u);
    }
    // Final say on a hit, using the collider's own trigger flag and layer. With mask 0b1010, layer
    // 3 shifts down to 1 and passes, while layer 2 shifts to 0b10, whose lowest bit is 0, and is
    // refused.
    Collider* Accept(const btCollisionObject* o, int shapeIndex) const {
        Collider* c = ColliderOf(o, shapeIndex);
        if (!c) return nullptr;
        if (c->isTrigger() && !hitTriggers) return nullptr;
        int layer = c->gameObject()->layer;
        return ((mask >> layer) & 1u) ? c : nullptr;
    }
};

QueryFilter MakeFilter(std::uint32_t mask, QueryTriggerInteraction q) {
    // The global flag is read once, when the filter is made; any value other than Collide or
    // UseGlobal leaves triggers out.
    bool triggers = q == QueryTriggerInteraction::Collide ||
                    (q == QueryTriggerInteraction::UseGlobal && Physics::queriesHitTriggers);
    return {mask, triggers};
}

RaycastHit MakeHit(Collider* c, const btVector3& point, const btVector3& normal, float distance) {
    RaycastHit h;
    h.point = ToVec(point);
    // A near-zero normal is passed on as it is, because normalising it would divide by almost
    // nothing.
    h.normal = ToVec(normal.fuzzyZero() ? normal : normal.normalized());
    h.distance = distance;
    h.collider = c;
    h.rigidbody = c->attachedRigidbody();
    return h;
}

// Gathers ray hits in one of two modes. For the nearest hit, the closest fraction shrinks with
// each better hit, so Bullet can discard what lies beyond. When collecting all, the fraction stays
// at its starting value and nothing is cut off.
struct RayCollector : btCollisionWorld::RayResultCallback {
    QueryFilter filter;
    btVector3 from, to;
    float length;
    bool all;
    std::vector<RaycastHit> hits;

    RayCollector(const QueryFilter& f, const btVector3& a, const btVector3& b, float len, bool collectAll)
        : filter(f), from(a), to(b), length(len), all(collectAll) {
        // The default ray-versus-convex test is approximate and misses large boxes (a ground box
        // a few hundred metres wide) from a metre away.
        m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.AcceptsObject(static_cast<btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = filter.Accept(r.m_collisionObject, index);
        // Returning the unchanged fraction makes a refused collider transparent: the ray goes on
        // to whatever is behind it.
        if (!c) return m_closestHitFraction;
        // A local normal is a direction, so only the object's rotation is applied, not its
        // position.
        btVector3 normal = normalInWorldSpace
                               ? r.m_hitNormalLocal
                               : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        btVector3 point = from.lerp(to, r.m_hitFraction);
        // The fraction runs from 0 to 1 along the clipped ray: 0.25 of a length of 40 is a
        // distance of 10.
        RaycastHit hit = MakeHit(c, point, normal, r.m_hitFraction * length);
        if (all) {
            // One collider can report several hits, such as many triangles of a mesh; only its
            // nearest is kept.
            auto same = std::find_if(hits.begin(), hits.end(), [&](const RaycastHit& h) { return h.collider == c; });
            if (same == hits.end())
                hits.push_back(hit);
            else if (hit.distance < same->distance)
                *same = hit;
            m_collisionObject = r.m_collisionObject;
            return m_closestHitFraction;  // keep looking past this hit
        }
        if (r.m_hitFraction < m_closestHitFraction) {
            m_closestHitFraction = r.m_hitFraction;
            m_collisionObject = r.m_collisionObject;
            hits.assign(1, hit);
        }
        return m_closestHitFraction;
    }
};

bool CastRay(const Vector3& origin, const Vector3& direction, float maxDistance, std::uint32_t mask,
             QueryTriggerInteraction q, bool all, std::vector<RaycastHit>& out) {
    Vector3 dir = math::Normalized(direction);
    // Written as a negated comparison so that a NaN distance is refused along with zero and
    // negative ones. On this early return `out` is left untouched.
    if (math::SqrMagnitude(dir) == 0.f || !(maxDistance > 0.f)) return false;
    PhysicsWorld& pw = PhysicsWorld::Get();
    if (gOpenQueryBatches == 0) pw.SyncTransforms();
    float length = std::min(maxDistance, kMaxQueryDistance);
    btVector3 from = ToBt(origin), to = ToBt(origin + dir * length);
    RayCollector cb(MakeFilter(mask, q), from, to, length, all);
    pw.bulletWorld()->rayTest(from, to, cb);
    out = std::move(cb.hits);
    // Bullet reports hits in no useful order, so this sort is what makes the first element the
    // nearest.
    std::sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return !out.empty();
}

// Gathers the colliders touching a probe object. Bullet reports single contact points, so one
// collider may turn up many times and is stored once.
struct OverlapCollector : btCollisionWorld::ContactResultCallback {
    QueryFilter filter;
    const btCollisionObject* query;
    std::vector<Collider*> found;

    OverlapCollector(const QueryFilter& f, const btCollisionObject* q) : filter(f), query(q) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.AcceptsObject(static_cast<btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // A positive distance is a gap between the surfaces; exactly zero still counts as
        // touching.
        if (cp.getDistance() > 0.f) return 0;
        // The probe may arrive as either side of the pair, and the index must come from the same
        // side as the other object.
        bool queryIs0 = w0->getCollisionObject() == query;
        const btCollisionObject* other = queryIs0 ? w1->getCollisionObject() : w0->getCollisionObject();
        Collider* c = filter.Accept(other, queryIs0 ? index1 : index0);
        if (c && std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
        return 0;
    }
};

// Keeps only the nearest accepted hit of a swept shape; `best` stays null when nothing was
// accepted.
struct SweepCollector : btCollisionWorld::ClosestConvexResultCallback {
    QueryFilter filter;
    Collider* best = nullptr;
    btVector3 normal{0, 0, 0};
    btVector3 point{0, 0, 0};

    SweepCollector(const QueryFilter& f, const btVector3& a, const btVector3& b)
        : ClosestConvexResultCallback(a, b), filter(f) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.AcceptsObject(static_cast<btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = filter.Accept(r.m_hitCollisionObject, index);
        // Of two hits at the same fraction, the first one reported wins.
        if (!c || r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        m_hitCollisionObject = r.m_hitCollisionObject;
        best = c;
        normal = normalInWorldSpace ? r.m_hitNormalLocal
                                    : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // Despite the field's name, Bullet gives the sweep's hit point in world space, so it needs
        // no transform.
        point = r.m_hitPointLocal;
        return m_closestHitFraction;
    }
};

}  // namespace

Vector3 Physics::gravity() { return PhysicsWorld::Get().gravity(); }
void Physics::SetGravity(const Vector3& g) { PhysicsWorld::Get().SetGravity(g); }

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    // Returns when the pair is already in the wanted state, which spares the refiltering of the
    // whole world.
    if (CollisionMatrix::Collides(a, b) == !ignore) return;
    CollisionMatrix::Set(a, b, !ignore);
    // Existing pairs were decided under the old matrix.
    PhysicsWorld::Get().RefilterAll();
}

bool Physics::GetIgnoreLayerCollision(int a, int b) { return !CollisionMatrix::Collides(a, b); }

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      std::uint32_t mask, QueryTriggerInteraction q) {
    std::vector<RaycastHit> hits;
    if (!CastRay(origin, direction, maxDistance, mask, q, false, hits)) return false;
    // `hit` is written only on success, so the caller's value survives a miss.
    hit = hits.front();
    return true;
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, RaycastHit& hit,
                      std::uint32_t mask, QueryTriggerInteraction q) {
    return Raycast(origin, direction, hit, maxDistance, mask, q);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, std::uint32_t mask,
                      QueryTriggerInteraction q) {
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, mask, q);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                            std::uint32_t mask, QueryTriggerInteraction q) {
    std::vector<RaycastHit> hits;
    // The result can be ignored, since an empty list already says that nothing was hit.
    CastRay(origin, direction, maxDistance, mask, q, true, hits);
    return hits;
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, std::uint32_t mask,
                                              QueryTriggerInteraction q) {
    PhysicsWorld& pw = PhysicsWorld::Get();
    // Unlike rays, this syncs even while a batch is open, and so does SphereCast.
    pw.SyncTransforms();
    // A zero or negative radius becomes 0.0001, which makes the query close to a point test.
    btSphereShape sphere(std::max(radius, 1e-4f));
    // The probe is never added to the world; it and its shape live on the stack just for this
    // call.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    OverlapCollector cb(MakeFilter(mask, q), &probe);
    pw.bulletWorld()->contactTest(&probe, cb);
    // A member of a local object is not moved implicitly on return, so without the move the list
    // would be copied.
    return std::move(cb.found);
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance, std::uint32_t mask, QueryTriggerInteraction q) {
    Vector3 dir = math::Normalized(direction);
    if (math::SqrMagnitude(dir) == 0.f || !(maxDistance > 0.f)) return false;
    PhysicsWorld& pw = PhysicsWorld::Get();
    pw.SyncTransforms();
    float length = std::min(maxDistance, kMaxQueryDistance);
    btTransform from(btQuaternion::getIdentity(), ToBt(origin));
    btTransform to(btQuaternion::getIdentity(), ToBt(origin + dir * length));
    btSphereShape sphere(std::max(radius, 1e-4f));
    SweepCollector cb(MakeFilter(mask, q), from.getOrigin(), to.getOrigin());
    pw.bulletWorld()->convexSweepTest(&sphere, from, to, cb);
    if (!cb.best) return false;
    // The distance is how far the sphere's centre travelled, not how far away the contact point
    // is: fraction 0.3 of a length of 20 gives 6.
    hit = MakeHit(cb.best, cb.point, cb.normal, cb.m_closestHitFraction * length);
    return true;
}

void Physics::SyncTransforms() { PhysicsWorld::Get().SyncTransforms(); }

Physics::QueryBatch::QueryBatch(bool sync) {
    // Only the outermost batch can sync; one opened inside another shares the state the outer one
    // started with, even when it asks for a sync.
    if (sync && gOpenQueryBatches == 0) PhysicsWorld::Get().SyncTransforms();
    ++gOpenQueryBatches;
}

Physics::QueryBatch::~QueryBatch() { --gOpenQueryBatches; }

}  // namespace engine
