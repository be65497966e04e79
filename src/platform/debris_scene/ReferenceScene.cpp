/*
 * Plays the debris scene through a plain Bullet world and returns per-step timings, awake counts
 * and the final box of every piece. It lays the ground, adds every piece asleep, then on each step
 * wakes the buildings that are due and advances the world once. Afterwards it reads the boxes,
 * takes the bodies out of the world and restores Bullet's global sleep time.
 */
#include "platform/debris_scene/ReferenceScene.h"

#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cmath>
#include <memory>

namespace debris_scene {

namespace {

using Clock = std::chrono::steady_clock;

btVector3 Bt(const glm::vec3& v) { return {v.x, v.y, v.z}; }

}  // namespace

RunResult RunReference(const Scene& scene, const ReferenceSleep& sleep) {
    RunResult run;
    run.physics = "reference";
    run.budget = "none";
    run.ground = scene.groundName;
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
    world.setGravity(btVector3(0, -9.81f, 0));
    // A Bullet global shared by every world in the process, so the old value is put back before
    // returning.
    const btScalar savedDeactivation = gDeactivationTime;
    gDeactivationTime = sleep.seconds;

    std::vector<GroundBox> groundBoxes = scene.ground;
    // Default slab: centred at -0.5 and 1 high, its top lies at y = 0, the ground level
    // MeasureHeights assumes.
    if (groundBoxes.empty()) groundBoxes.push_back({glm::vec3(0, -0.5f, 0), glm::vec3(4000.f, 1.f, 4000.f)});
    std::vector<std::unique_ptr<btBoxShape>> groundShapes;
    std::vector<std::unique_ptr<btRigidBody>> ground;
    for (const GroundBox& g : groundBoxes) {
        // Bullet takes half extents. Bodies keep only a raw pointer to their shape, so the shapes
        // are owned here for the whole run.
        groundShapes.push_back(std::make_unique<btBoxShape>(Bt(g.size * 0.5f)));
        // Mass 0 makes the body static.
        ground.push_back(std::make_unique<btRigidBody>(
            btRigidBody::btRigidBodyConstructionInfo(0, nullptr, groundShapes.back().get())));
        ground.back()->setWorldTransform(
            btTransform(btQuaternion(g.rotation.x, g.rotation.y, g.rotation.z, g.rotation.w), Bt(g.center)));
        ground.back()->setFriction(0.5f);
        world.addRigidBody(ground.back().get());
    }

    std::vector<std::unique_ptr<btBoxShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    for (const ScenePiece& p : scene.pieces) {
        auto shape = std::make_unique<btBoxShape>(Bt(p.size * 0.5f));
        btVector3 inertia;
        shape->calculateLocalInertia(kPieceMass, inertia);
        auto body = std::make_unique<btRigidBody>(
            btRigidBody::btRigidBodyConstructionInfo(kPieceMass, nullptr, shape.get(), inertia));
        body->setWorldTransform(btTransform(btQuaternion::getIdentity(), Bt(p.center)));
        // Bullet scales angular velocity by (1 - damping)^dt, so this value gives exp(-0.05 t):
        // about 95% of the spin is left after one second.
        body->setDamping(0.f, 1.f - std::exp(-0.05f));
        body->setFriction(0.5f);
        body->setSleepingThresholds(sleep.linearSpeed, sleep.angularSpeed);
        world.addRigidBody(body.get());
        body->forceActivationState(ISLAND_SLEEPING);
        bodies.push_back(std::move(body));
        shapes.push_back(std::move(shape));
    }

    const int steps = scene.settings.steps();
    run.steps.reserve(static_cast<size_t>(steps));
    size_t nextBuilding = 0;
    int woken = 0;
    for (int step = 0; step < steps; ++step) {
        auto t0 = Clock::now();
        // Relies on buildings being sorted by wakeStep, as the scan stops at the first one not yet
        // due.
        while (nextBuilding < scene.buildings.size() && scene.buildings[nextBuilding].wakeStep <= step) {
            const SceneBuilding& b = scene.buildings[nextBuilding++];
            for (int i = b.firstPiece; i < b.firstPiece + b.pieceCount; ++i) {
                btRigidBody* body = bodies[static_cast<size_t>(i)].get();
                // An impulse alone does not wake a sleeping body in Bullet.
                body->activate(true);
                body->applyCentralImpulse(Bt(scene.pieces[static_cast<size_t>(i)].impulse));
            }
            woken += b.pieceCount;
        }
        // With zero substeps allowed, Bullet advances by exactly the given time in one step,
        // without accumulating or interpolating.
        world.stepSimulation(static_cast<btScalar>(kStepSeconds), 0, static_cast<btScalar>(kStepSeconds));
        double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
        StepSample s;
        // There is no frame work besides physics here, so both times are equal.
        s.physicsSeconds = s.frameSeconds = seconds;
        for (size_t i = 0; i < bodies.size(); ++i) s.awake += bodies[i]->isActive() ? 1 : 0;
        s.live = woken;  // nothing leaves the simulation
        run.peakLive = std::max(run.peakLive, s.live);
        run.steps.push_back(s);
    }
    for (auto& body : bodies) {
        btVector3 mn, mx;
        body->getAabb(mn, mx);
        // Bullet pads boxes by its collision margin.
        const float m = body->getCollisionShape()->getMargin();
        run.shownAtEnd.push_back(
            {glm::vec3(mn.x() + m, mn.y() + m, mn.z() + m), glm::vec3(mx.x() - m, mx.y() - m, mx.z() - m)});
        // The bodies are destroyed before the world, which must not be left holding pointers to
        // them.
        world.removeRigidBody(body.get());
    }
    for (auto& g : ground) world.removeRigidBody(g.get());
    gDeactivationTime = savedDeactivation;
    return run;
}

}  // namespace debris_scene
