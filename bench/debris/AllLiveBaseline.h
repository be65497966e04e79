#pragma once
// The same smash in plain Bullet with every piece left live: the same world settings, the same
// pieces released at the same moments with the same bursts, stepped at the same 50 Hz in 60 Hz
// frames, and nothing ever frozen.
#include <memory>
#include <vector>

#include "Street.h"

class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btDbvtBroadphase;
class btSequentialImpulseConstraintSolver;
class btDiscreteDynamicsWorld;
class btCollisionShape;
class btRigidBody;

namespace bench {

class AllLiveBaseline {
public:
    struct Sleep {
        float seconds, linearSpeed, angularSpeed;
    };
    // Bullet's own sleeping: still for 2 s below 0.8 m/s and 1 rad/s.
    static constexpr Sleep kStockSleep{2.f, 0.8f, 1.f};

    AllLiveBaseline(const StreetParams& params, float monsterRadius, const Sleep& sleep);
    ~AllLiveBaseline();
    // One frame of `frameSeconds` with the monster's front at `monsterZ`.
    void Frame(double frameSeconds, float monsterZ);
    int bodyCount() const { return static_cast<int>(bodies_.size()); }
    int awakeCount() const;

private:
    void Smash(size_t building);

    StreetParams params_;
    Sleep sleep_;
    float radius_;
    std::vector<BuildingLayout> layout_;
    std::vector<bool> smashed_;
    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::vector<std::unique_ptr<btCollisionShape>> shapes_;
    std::vector<std::unique_ptr<btRigidBody>> bodies_;
    std::unique_ptr<btRigidBody> ground_;
    double accumulator_ = 0;
};

}  // namespace bench
