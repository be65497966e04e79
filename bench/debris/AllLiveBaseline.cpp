/*
 * Simulates the smashed street directly in Bullet, as a yardstick for the debris budget. The
 * constructor lays out the street and builds a world with only the ground in it. Frame compares
 * the monster's position with each building, has Smash add the pieces of those just reached, and
 * then advances the world in fixed steps. Pieces stay in the world until the destructor runs.
 */
#include "AllLiveBaseline.h"

#include <btBulletDynamicsCommon.h>

#include "platform/destruction/Fracture.h"

namespace bench {

using namespace engine;

namespace {
btVector3 Bt(const Vector3& v) { return {v.x, v.y, v.z}; }
}  // namespace

AllLiveBaseline::AllLiveBaseline(const StreetParams& params, float monsterRadius, const Sleep& sleep)
    : params_(params),
      sleep_(sleep),
      radius_(monsterRadius),
      layout_(LayoutStreet(params)),
      smashed_(layout_.size(), false) {
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ =
        std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
    world_->setGravity(btVector3(0, -9.81f, 0));
    // Bullet takes half extents: the box is 1 m thick, and with its centre at y = -0.5 its top
    // lies at 0. Along z it reaches 200 m past both ends of the street.
    auto ground = std::make_unique<btBoxShape>(btVector3(100.f, 0.5f, params.length * 0.5f + 200.f));
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, ground.get());
    ground_ = std::make_unique<btRigidBody>(info);
    ground_->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, params.length * 0.5f)));
    world_->addRigidBody(ground_.get());
    shapes_.push_back(std::move(ground));
}

// The bodies are members declared after the world and so are destroyed before it; they must leave
// it here, while both still exist.
AllLiveBaseline::~AllLiveBaseline() {
    for (auto& b : bodies_) world_->removeRigidBody(b.get());
    world_->removeRigidBody(ground_.get());
}

void AllLiveBaseline::Smash(size_t building) {
    const BuildingLayout& layout = layout_[building];
    // The burst's centre is the plain mean of the piece positions, so a building needs at least
    // one piece.
    Vector3 center(0);
    for (const PieceLayout& p : layout.pieces) center += p.position;
    center /= static_cast<float>(layout.pieces.size());
    // The RigidRoot sits on the building's voxel object, placed at the building's position.
    Vector3 rootPosition = layout.position;
    fracture::BurstSettings burst{4.f, 2.f, 3.f, 0.4f};
    for (std::uint32_t i = 0; i < layout.pieces.size(); ++i) {
        const PieceLayout& p = layout.pieces[i];
        auto shape = std::make_unique<btBoxShape>(Bt(p.size * 0.5f));
        // The lower limit also keeps the mass above zero, which Bullet would take as a static
        // body.
        float mass = std::max(1.f, p.size.x * p.size.y * p.size.z * params_.pieceDensity);
        btVector3 inertia;
        shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape.get(), inertia);
        auto body = std::make_unique<btRigidBody>(info);
        body->setWorldTransform(btTransform(btQuaternion::getIdentity(), Bt(p.position)));
        // Bullet scales the spin by (1 - damping)^dt, so this value gives exp(-0.05 * dt), a loss
        // of about 5% per second.
        body->setDamping(0.f, 1.f - std::exp(-0.05f));
        body->setSleepingThresholds(sleep_.linearSpeed, sleep_.angularSpeed);
        fracture::Burst b =
            fracture::BurstOf(burst, fracture::SeedFrom(rootPosition, params_.seed * 7919u + i), p.position, center);
        body->setLinearVelocity(Bt(b.velocity));
        body->setAngularVelocity(Bt(b.spin));
        world_->addRigidBody(body.get());
        // The world and the body hold raw pointers, so body and shape are both kept for the life
        // of this object.
        bodies_.push_back(std::move(body));
        shapes_.push_back(std::move(shape));
    }
}

void AllLiveBaseline::Frame(double frameSeconds, float monsterZ) {
    for (size_t b = 0; b < layout_.size(); ++b) {
        // With a building at z = 30, a footprint 10 m deep and a radius of 8 m, the front is at 25
        // and the smash comes once monsterZ reaches 17.
        float front = layout_[b].position.z - params_.footprint.z * 0.5f;
        if (!smashed_[b] && monsterZ + radius_ >= front) {
            smashed_[b] = true;
            Smash(b);
        }
    }
    // Bullet's sleep time is process-wide: this world's is set around its own steps.
    btScalar engineSleep = gDeactivationTime;
    gDeactivationTime = sleep_.seconds;
    accumulator_ += frameSeconds;
    // Six frames of 1/60 s make five steps. The small tolerance lets a sum that rounding left just
    // under 0.02 still take its step in this frame.
    while (accumulator_ + 1e-9 >= 0.02) {
        accumulator_ -= 0.02;
        // With 0 substeps Bullet advances by exactly the time given, without its own accumulator
        // or interpolation.
        world_->stepSimulation(0.02f, 0, 0.02f);
    }
    gDeactivationTime = engineSleep;
}

int AllLiveBaseline::awakeCount() const {
    int n = 0;
    for (auto& b : bodies_) n += b->isActive() ? 1 : 0;
    return n;
}

}  // namespace bench
