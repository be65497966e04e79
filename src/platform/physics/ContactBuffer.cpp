#include "platform/physics/ContactBuffer.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/ListenerEpoch.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsRuntime.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

using namespace physics_internal;

namespace {

bool IsGhost(const btCollisionObject* o) { return o->getInternalType() == btCollisionObject::CO_GHOST_OBJECT; }

// Velocity a contact reports: dynamic bodies as they were before the step, kinematic bodies with
// the motion of the step, static objects at rest. A dynamic body asleep before the step stood
// still: woken in it, it reports rest; still asleep, its velocity is what it was.
Vector3 ReportedVelocity(const ObjectTag* tag, std::int64_t step) {
    if (!tag || tag->kind != ObjectKind::Body) return Vector3(0);
    BodyRuntime& rt = Access::Runtime(*tag->rigidbody);
    if (tag->kinematic) return ToVec(rt.body->getLinearVelocity());
    if (rt.awakeAtStep == step) return ToVec(rt.preStepVelocity);
    return rt.body->isActive() ? Vector3(0) : ToVec(rt.body->getLinearVelocity());
}

// Ids in the buffer were taken from colliders, and ids are never reused: a live object under one
// is that collider.
Collider* LookupCollider(ObjectId id) { return static_cast<Collider*>(ObjectRegistry::Lookup(id)); }

btManifoldArray& ScratchManifolds() {
    static btManifoldArray manifolds;
    return manifolds;
}

}  // namespace

namespace physics_internal {

// A contact is worth copying when a component on either side would hear of it: on the
// collider's object or on its body's.
bool Listens(const Collider* c, std::uint8_t bit) {
    GameObject* g = c->gameObject();
    if (g->listenerMask() & bit) return true;
    Rigidbody* rb = c->attachedRigidbody();
    return rb && rb->gameObject() != g && (rb->gameObject()->listenerMask() & bit);
}

// The same asked of a whole Bullet object, before its points are read: a body's own object or
// any of its colliders' objects.
static std::uint8_t TagListenBits(const ObjectTag* tag) {
    constexpr std::uint8_t kBoth = kListensCollision | kListensTrigger;
    if (tag->kind != ObjectKind::Body) {
        if (!tag->collider) return 0;
        return (Listens(tag->collider, kListensCollision) ? kListensCollision : 0) |
               (Listens(tag->collider, kListensTrigger) ? kListensTrigger : 0);
    }
    std::uint8_t bits = tag->rigidbody->gameObject()->listenerMask() & kBoth;
    for (Collider* c : Access::Runtime(*tag->rigidbody).colliders) bits |= c->gameObject()->listenerMask() & kBoth;
    return bits;
}

// Kept on the tag until a listener is added anywhere: most manifolds (debris on debris, debris
// on the ground) are then turned away without reading the objects behind them.
bool TagListens(const ObjectTag* tag, std::uint8_t bit) {
    const std::uint64_t epoch = ListenerEpoch();
    if (tag->listensEpoch != epoch) {
        tag->listens = TagListenBits(tag);
        tag->listensEpoch = epoch;
    }
    return (tag->listens & bit) != 0;
}

}  // namespace physics_internal

bool ContactBuffer::Pair::operator<(const Pair& o) const {
    if (a != o.a) return a < o.a;
    if (b != o.b) return b < o.b;
    return trigger < o.trigger;
}

void ContactBuffer::Clear() {
    raw_.clear();
    current_.clear();
    previous_.clear();
    collisionListeners_.clear();
    listenersEpoch_ = 0;
}

void ContactBuffer::OnAdded(const btCollisionObject* object) {
    const ObjectTag* tag = TagOf(object);
    if (!tag || IsGhost(object) || listenersEpoch_ != ListenerEpoch() || !TagListens(tag, kListensCollision)) return;
    auto at = std::lower_bound(collisionListeners_.begin(), collisionListeners_.end(), object);
    if (at == collisionListeners_.end() || *at != object) collisionListeners_.insert(at, object);
}

void ContactBuffer::OnRemoved(const btCollisionObject* object) {
    auto at = std::lower_bound(collisionListeners_.begin(), collisionListeners_.end(), object);
    if (at != collisionListeners_.end() && *at == object) collisionListeners_.erase(at);
}

bool ContactBuffer::IsCollisionListener(const btCollisionObject* object) const {
    return std::binary_search(collisionListeners_.begin(), collisionListeners_.end(), object);
}

// A listener added anywhere may make any object's side listen: look at every object once again.
void ContactBuffer::RefreshListeners(btDiscreteDynamicsWorld* world) {
    const std::uint64_t epoch = ListenerEpoch();
    if (listenersEpoch_ == epoch) return;
    listenersEpoch_ = epoch;
    collisionListeners_.clear();
    const btCollisionObjectArray& objects = world->getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) {
        const btCollisionObject* o = objects[i];
        const ObjectTag* tag = TagOf(o);
        if (tag && !IsGhost(o) && TagListens(tag, kListensCollision)) collisionListeners_.push_back(o);
    }
    std::sort(collisionListeners_.begin(), collisionListeners_.end());
}

void ContactBuffer::AddRaw(Collider* ca, Collider* cb, bool trigger, const Vector3& point, const Vector3& normalOnA,
                           float separation, const Vector3& impulseOnA, const Vector3& relVelA) {
    if (!ca || !cb || ca == cb) return;
    const std::uint8_t bit = trigger ? kListensTrigger : kListensCollision;
    if (!Listens(ca, bit) && !Listens(cb, bit)) return;
    RawContact r;
    r.trigger = trigger;
    r.point = point;
    r.separation = separation;
    ObjectId ia = ca->GetInstanceID(), ib = cb->GetInstanceID();
    float sign = 1.f;
    if (ia > ib) {
        std::swap(ia, ib);
        sign = -1.f;
    }
    r.a = ia;
    r.b = ib;
    r.normalOnA = normalOnA * sign;
    r.impulseOnA = impulseOnA * sign;
    r.relativeVelocityOfA = relVelA * sign;
    raw_.push_back(r);
}

void ContactBuffer::Collect(btDiscreteDynamicsWorld* world, btCollisionDispatcher* dispatcher,
                            const std::vector<Collider*>& triggers, std::int64_t step) {
    raw_.clear();
    manifoldsRead_ = 0;
    RefreshListeners(world);
    // Solid pairs: the world's manifolds (ghost manifolds are read below, through their caches).
    // With no listening object, debris on debris and on the ground is not even looked at; with
    // some, a manifold is turned away on its two object pointers alone.
    int manifoldCount = collisionListeners_.empty() ? 0 : dispatcher->getNumManifolds();
    for (int i = 0; i < manifoldCount; ++i) {
        btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
        const btCollisionObject* oa = m->getBody0();
        const btCollisionObject* ob = m->getBody1();
        if (!IsCollisionListener(oa) && !IsCollisionListener(ob)) continue;
        int points = m->getNumContacts();
        if (points == 0) continue;
        if (IsGhost(oa) || IsGhost(ob)) continue;
        const ObjectTag* ta = TagOf(oa);
        const ObjectTag* tb = TagOf(ob);
        if (!ta || !tb) continue;
        ++manifoldsRead_;
        Vector3 relVel = ReportedVelocity(tb, step) - ReportedVelocity(ta, step);
        for (int p = 0; p < points; ++p) {
            const btManifoldPoint& pt = m->getContactPoint(p);
            // A point still apart counts once the solver pushed on it (it stopped an approach).
            if (pt.getDistance() > kTouchDistance && pt.getAppliedImpulse() <= 0.f) continue;
            Vector3 normal = ToVec(pt.m_normalWorldOnB);  // on B, toward A
            Vector3 point = ToVec((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
            AddRaw(ColliderOf(oa, pt.m_index0), ColliderOf(ob, pt.m_index1), false, point, normal, pt.getDistance(),
                   normal * pt.getAppliedImpulse(), relVel);
        }
    }
    // Triggers: each ghost's own pair cache, run through the narrow phase, keeping real overlaps.
    SetDispatchingGhostPairs(true);
    btManifoldArray& manifolds = ScratchManifolds();
    for (Collider* t : triggers) {
        auto* ghost = static_cast<btPairCachingGhostObject*>(Access::Runtime(*t).object.get());
        btHashedOverlappingPairCache* cache = ghost->getOverlappingPairCache();
        dispatcher->dispatchAllCollisionPairs(cache, world->getDispatchInfo(), dispatcher);
        btBroadphasePairArray& pairs = cache->getOverlappingPairArray();
        for (int i = 0; i < pairs.size(); ++i) {
            btBroadphasePair& pair = pairs[i];
            if (!pair.m_algorithm) continue;
            manifolds.resize(0);
            pair.m_algorithm->getAllContactManifolds(manifolds);
            for (int k = 0; k < manifolds.size(); ++k) {
                btPersistentManifold* m = manifolds[k];
                bool ghostIs0 = m->getBody0() == ghost;
                const btCollisionObject* other = ghostIs0 ? m->getBody1() : m->getBody0();
                for (int p = 0; p < m->getNumContacts(); ++p) {
                    const btManifoldPoint& pt = m->getContactPoint(p);
                    if (pt.getDistance() >= 0.f) continue;
                    AddRaw(t, ColliderOf(other, ghostIs0 ? pt.m_index1 : pt.m_index0), true,
                           ToVec(pt.getPositionWorldOnB()), Vector3(0), pt.getDistance(), Vector3(0), Vector3(0));
                    break;
                }
            }
        }
    }
    SetDispatchingGhostPairs(false);

    std::stable_sort(raw_.begin(), raw_.end(), [](const RawContact& x, const RawContact& y) {
        if (x.a != y.a) return x.a < y.a;
        if (x.b != y.b) return x.b < y.b;
        return x.trigger < y.trigger;
    });
    std::swap(previous_, current_);
    current_.clear();
    for (std::uint32_t i = 0; i < raw_.size(); ++i) {
        const RawContact& r = raw_[i];
        if (!current_.empty() && current_.back().a == r.a && current_.back().b == r.b &&
            current_.back().trigger == r.trigger) {
            ++current_.back().count;
            continue;
        }
        current_.push_back(Pair{r.a, r.b, r.trigger, i, 1});
    }
}

void ContactBuffer::Dispatch() {
    if (dispatching_) return;
    dispatching_ = true;
    size_t i = 0, j = 0;
    while (i < current_.size() || j < previous_.size()) {
        if (j >= previous_.size() || (i < current_.size() && current_[i] < previous_[j])) {
            DispatchPair(current_[i++], Phase::Enter);
        } else if (i >= current_.size() || previous_[j] < current_[i]) {
            DispatchPair(previous_[j++], Phase::Exit);
        } else {
            DispatchPair(current_[i], Phase::Stay);
            ++i;
            ++j;
        }
    }
    dispatching_ = false;
}

void ContactBuffer::DispatchPair(const Pair& pair, Phase phase) {
    // Both colliders must still exist: a collider that is gone gets no call and causes none.
    Collider* ca = LookupCollider(pair.a);
    Collider* cb = LookupCollider(pair.b);
    if (!ca || !cb) return;
    DispatchSide(ca, cb, pair, phase, true);
    ca = LookupCollider(pair.a);
    cb = LookupCollider(pair.b);
    if (!ca || !cb) return;
    DispatchSide(cb, ca, pair, phase, false);
}

void ContactBuffer::FillCollision(Collider* self, Collider* other, const Pair& pair, Phase phase, bool selfIsA) {
    Collision& c = scratch_;
    c.collider = other;
    c.rigidbody = other->attachedRigidbody();
    c.gameObject = c.rigidbody ? c.rigidbody->gameObject() : other->gameObject();
    c.transform = c.gameObject->transform();
    c.contacts.clear();
    c.relativeVelocity = Vector3(0);
    c.impulse = Vector3(0);
    if (phase == Phase::Exit) return;
    float sign = selfIsA ? 1.f : -1.f;
    for (std::uint32_t k = pair.first; k < pair.first + pair.count && k < raw_.size(); ++k) {
        const RawContact& r = raw_[k];
        c.contacts.push_back(ContactPoint{r.point, r.normalOnA * sign, r.separation, self, other});
        c.impulse += r.impulseOnA * sign;
        c.relativeVelocity = r.relativeVelocityOfA * sign;
    }
}

void ContactBuffer::DispatchSide(Collider* self, Collider* other, const Pair& pair, Phase phase, bool selfIsA) {
    // Often only the other side listens (a trigger and the debris passing through it).
    const std::uint8_t hears = pair.trigger ? kListensTrigger : kListensCollision;
    if (!Listens(self, hears)) return;
    receivers_.clear();
    receivers_.push_back(self->gameObject());
    if (Rigidbody* rb = self->attachedRigidbody(); rb && rb->gameObject() != self->gameObject())
        receivers_.push_back(rb->gameObject());
    if (!pair.trigger) FillCollision(self, other, pair, phase, selfIsA);
    static const char* kTriggerNames[] = {"OnTriggerEnter", "OnTriggerStay", "OnTriggerExit"};
    static const char* kCollisionNames[] = {"OnCollisionEnter", "OnCollisionStay", "OnCollisionExit"};
    int p = static_cast<int>(phase);
    const char* name = pair.trigger ? kTriggerNames[p] : kCollisionNames[p];
    ObjectId otherId = other->GetInstanceID();
    for (GameObject* g : receivers_) {
        const auto& comps = g->components();
        size_t n = comps.size();
        for (size_t k = 0; k < n && k < comps.size(); ++k) {
            Component* comp = comps[k].get();
            // A type that overrides none of the callbacks would only run the empty defaults.
            if (!(comp->phaseMask() & hears) || !comp->isActiveAndEnabled()) continue;
            World::Get().Guard(comp, name, [&] {
                if (pair.trigger) {
                    Collider* o = LookupCollider(otherId);
                    if (!o) return;
                    if (phase == Phase::Enter)
                        comp->OnTriggerEnter(o);
                    else if (phase == Phase::Stay)
                        comp->OnTriggerStay(o);
                    else
                        comp->OnTriggerExit(o);
                } else {
                    if (phase == Phase::Enter)
                        comp->OnCollisionEnter(scratch_);
                    else if (phase == Phase::Stay)
                        comp->OnCollisionStay(scratch_);
                    else
                        comp->OnCollisionExit(scratch_);
                }
            });
        }
    }
}

}  // namespace engine
