#pragma once
// Scene queries and global physics settings. Queries see every change game code made this frame
// (pending changes are synced first). Layer masks are bit masks of layer numbers (LayerMask).
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/Collision.h"

namespace engine {

class Collider;

class Physics {
public:
    static constexpr std::uint32_t AllLayers = 0xffffffffu;
    // Everything but the "Ignore Raycast" layer (2).
    static constexpr std::uint32_t DefaultRaycastLayers = ~(1u << 2);
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    // What QueryTriggerInteraction::UseGlobal means (true after a reset).
    static bool queriesHitTriggers;

    static Vector3 gravity();
    static void SetGravity(const Vector3& g);
    // Layer collision matrix: ignored pairs neither collide nor trigger. Engine::ResetAll puts
    // every pair back (content sets its rules after a reset).
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);

    // Nearest hit along the ray. `direction` need not be normalised.
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance = Infinity,
                        std::uint32_t layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, RaycastHit& hit,
                        std::uint32_t layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = Infinity,
                        std::uint32_t layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every collider along the ray, nearest first, one hit per collider.
    static std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                              float maxDistance = Infinity,
                                              std::uint32_t layerMask = DefaultRaycastLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Colliders touching or inside the sphere (pointers valid for the current frame).
    static std::vector<Collider*> OverlapSphere(const Vector3& center, float radius,
                                                std::uint32_t layerMask = AllLayers,
                                                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Nearest hit of a sphere swept along the ray.
    static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                           float maxDistance = Infinity, std::uint32_t layerMask = DefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    static void SyncTransforms();

    // While one is open, rays skip the sync each query does (it walks every body and collider):
    // they see the world as of the batch's start (`sync`) or as of the last step. For many rays
    // in a row, such as the debris budget's, that nothing they hit moved in between.
    class QueryBatch {
    public:
        explicit QueryBatch(bool sync = true);
        ~QueryBatch();
        QueryBatch(const QueryBatch&) = delete;
        QueryBatch& operator=(const QueryBatch&) = delete;
    };
};

}  // namespace engine
