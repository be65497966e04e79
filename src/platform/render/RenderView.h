#pragma once
// Internal: what one camera sees this frame (matrices, frustum) and the scene's light, fog and
// ambient as the shaders take them.
#include <cstdint>

#include "platform/core/Math.h"
#include "platform/render/Mesh.h"

namespace engine {
class Camera;
}

namespace engine::gl {

class Program;

struct Frustum {
    Vector4 planes[6];
    static Frustum FromMatrix(const Matrix4& viewProj);
    bool Intersects(const Bounds& b) const;
    bool IntersectsSphere(const Vector3& center, float radius) const;
};

struct RenderView {
    Matrix4 view{1}, projection{1}, viewProj{1}, invViewProj{1};
    Vector3 position{0}, forward{0, 0, 1}, right{1, 0, 0}, up{0, 1, 0};
    Frustum frustum{};
    std::uint32_t cullingMask = 0xffffffffu;
    int width = 0, height = 0;
    float time = 0;
    // Light and atmosphere.
    Vector3 sunDir{0, 1, 0}, sunColor{1};
    Vector3 ambientSky{0.5f}, ambientEquator{0.5f}, ambientGround{0.5f};
    Vector4 fogColor{0};  // a = 1 while fog is on
    Vector2 fogRange{0, 1};
    Vector3 shadowColor{0.5f};

    static RenderView For(const Camera& camera, int width, int height);
    // Sets the per-camera uniforms (matrices, light, fog, time) on `program`, which is in use.
    void Apply(const Program& program) const;
    bool SeesLayer(int layer) const { return layer >= 0 && layer < 32 && ((cullingMask >> layer) & 1u); }
};

}  // namespace engine::gl
