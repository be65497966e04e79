/*
 * Rebuilds a recorded level in a bare Bullet world and times it frame by frame. The constructor
 * adds the static colliders, then Run advances the fixed steps and feeds in each smash at its
 * recorded frame. The recording is held by reference, so it must outlive the object.
 */
#include "LevelAllLive.h"

#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cmath>

namespace bench {

using namespace engine;
using Clock = std::chrono::steady_clock;

namespace {
btVector3 ToBullet(const Vector3& v) { return {v.x, v.y, v.z}; }
btQuaternion ToBullet(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
}  // namespace

LevelAllLive::LevelAllLive(const LevelRecording& recording, const AllLiveBaseline::Sleep& sleep)
    : rec_(recording), sleep_(sleep) {
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    // The world keeps raw pointers to the four objects above; being declared after them, it is
    // destroyed first.
    world_ =
        std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
    world_->setGravity(btVector3(0, -9.81f, 0));
    for (const StaticShape& s : rec_.statics) {
        std::unique_ptr<btCollisionShape> shape;
        btTransform pose = btTransform::getIdentity();
        if (s.isBox) {
            shape = std::make_unique<btBoxShape>(ToBullet(s.halfExtents));
            pose = btTransform(ToBullet(s.rotation), ToBullet(s.center));
        } else {
            if (s.triangles.size() < 3) continue;
            auto mesh = std::make_unique<btTriangleMesh>(true, false);
            for (size_t i = 0; i + 2 < s.triangles.size(); i += 3)
                mesh->addTriangle(ToBullet(s.triangles[i]), ToBullet(s.triangles[i + 1]), ToBullet(s.triangles[i + 2]));
            shape = std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true);
            // The shape refers to the mesh without owning it, so the mesh has to be kept as long.
            meshes_.push_back(std::move(mesh));
        }
        // Mass 0 makes a Bullet body static.
        btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, shape.get());
        auto body = std::make_unique<btRigidBody>(info);
        body->setWorldTransform(pose);
        world_->addRigidBody(body.get());
        statics_.push_back(std::move(body));
        shapes_.push_back(std::move(shape));
    }
}

LevelAllLive::~LevelAllLive() {
    // bodies_ and statics_ are destroyed before world_, which would be left pointing at freed
    // bodies.
    for (auto& b : bodies_) world_->removeRigidBody(b.get());
    for (auto& b : statics_) world_->removeRigidBody(b.get());
}

void LevelAllLive::Release(const SmashEvent& smash) {
    for (const PieceRelease& p : smash.pieces) {
        auto shape = std::make_unique<btBoxShape>(ToBullet(glm::abs(p.size) * 0.5f));
        btVector3 inertia;
        shape->calculateLocalInertia(p.mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(p.mass, nullptr, shape.get(), inertia);
        auto body = std::make_unique<btRigidBody>(info);
        body->setWorldTransform(btTransform(ToBullet(p.rotation), ToBullet(p.position)));
        // Bullet scales spin by (1 - damping)^dt, so this value gives exp(-0.05 dt), a decay rate
        // of 0.05 per second.
        body->setDamping(0.f, 1.f - std::exp(-0.05f));
        body->setSleepingThresholds(sleep_.linearSpeed, sleep_.angularSpeed);
        body->setLinearVelocity(ToBullet(p.velocity));
        body->setAngularVelocity(ToBullet(p.spin));
        world_->addRigidBody(body.get());
        bodies_.push_back(std::move(body));
        shapes_.push_back(std::move(shape));
    }
}

int LevelAllLive::awakeCount() const {
    int n = 0;
    for (auto& b : bodies_) n += b->isActive() ? 1 : 0;
    return n;
}

FrameStats LevelAllLive::Run() {
    FrameStats stats;
    stats.seconds.reserve(static_cast<size_t>(rec_.frames));
    // Bullet's sleep time is process-wide: this world's is set around its own steps.
    const btScalar engineSleep = gDeactivationTime;
    double accumulator = 0;
    size_t next = 0;
    for (int f = 0; f < rec_.frames; ++f) {
        auto t0 = Clock::now();
        gDeactivationTime = sleep_.seconds;
        accumulator += 1.0 / 60.0;
        // A 60 Hz frame adds 16.7 ms, so the first takes no step and the next five take one each.
        // The 1e-9 keeps rounding from delaying the sixth frame's step.
        while (accumulator + 1e-9 >= 0.02) {
            accumulator -= 0.02;
            // With zero substeps allowed, Bullet advances exactly once by 0.02 s and leaves the
            // accumulating to this loop.
            world_->stepSimulation(0.02f, 0, 0.02f);
        }
        while (next < rec_.smashes.size() && rec_.smashes[next].frame <= f) Release(rec_.smashes[next++]);
        gDeactivationTime = engineSleep;
        // Pieces released after the steps first move in a later frame's step; creating them is
        // timed, counting the awake ones is not.
        stats.seconds.push_back(std::chrono::duration<double>(Clock::now() - t0).count());
        stats.peakBodies = std::max(stats.peakBodies, static_cast<int>(bodies_.size()));
        stats.peakAwake = std::max(stats.peakAwake, awakeCount());
    }
    return stats;
}

}  // namespace bench
