#pragma once
// The recorded level smash replayed in plain Bullet with every piece left live: the level's
// static colliders, each building's pieces released in the frame the engine released them with
// the same bursts, stepped at 50 Hz in 60 Hz frames, nothing ever frozen.
#include <memory>
#include <vector>

#include "AllLiveBaseline.h"
#include "LevelSmash.h"

class btTriangleMesh;

namespace bench {

class LevelAllLive {
public:
    LevelAllLive(const LevelRecording& recording, const AllLiveBaseline::Sleep& sleep);
    ~LevelAllLive();
    // Plays every frame of the recording; the cost of each (releases and steps).
    FrameStats Run();

private:
    void Release(const SmashEvent& smash);
    int awakeCount() const;

    const LevelRecording& rec_;
    AllLiveBaseline::Sleep sleep_;
    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::vector<std::unique_ptr<btTriangleMesh>> meshes_;
    std::vector<std::unique_ptr<btCollisionShape>> shapes_;
    std::vector<std::unique_ptr<btRigidBody>> statics_;
    std::vector<std::unique_ptr<btRigidBody>> bodies_;
};

}  // namespace bench
