#pragma once
// Builds a mesh along a spline from channels of source meshes and writes it into the object's
// MeshFilter (added when missing), so a MeshRenderer or MeshCollider on the object uses it.
//
// An Extrude channel lays `count` copies of its source mesh end to end over the clipped range
// of the spline and bends each vertex along the curve: the source's z extent (its bounds, min
// to max) is stretched over one copy's share of the length, and its x and y become sideways
// (the spline's right) and up in the frame of the spline at that point. So z of the scale is
// unused when extruding: the length of each copy comes from the spline. Neighbouring copies
// meet exactly, so the result is one continuous band. Per point:
//   position = spline point + right * (x * scale.x * size + offset.x) + up * (y * scale.y + offset.y)
// where size is the spline's per-point size. The scale and the offset are drawn per seam
// between `min*` and `max*` (seeded) and blended along each copy, so they stay continuous.
// `overrideNormal` replaces the spline's up with `customNormal` (kept perpendicular to the
// direction of travel): with world up the band stays level sideways however the points lean.
// `overrideUV` maps v to the distance along the spline times `uvScale.y`; otherwise the
// source's UVs are kept.
//
// The level's road, for example: a unit box (1 x 1 x 1, centred) in an Extrude channel with 31
// copies, scale (18.34, 172.8, 0), offset (0, -86.21) and world-up normals becomes a road
// 18.34 m wide whose top face lies 0.19 m above the track line and whose body reaches 172.6 m
// down: a solid ground slab under the track, so the camera never sees beneath the road. A
// source mesh with rings along its z follows tight bends more closely than a plain box.
//
// A Place channel puts `count` rigid copies at evenly spaced points (scale applies in full).
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/Mesh.h"
#include "platform/spline/SplineComputer.h"

namespace engine {

class SplineMeshGenerator final : public Component {
public:
    class Channel {
    public:
        enum class Type { Extrude, Place };
        explicit Channel(std::string channelName = "Channel") : name(std::move(channelName)) {}

        std::string name;
        Type type = Type::Extrude;
        std::vector<std::shared_ptr<Mesh>> meshes;  // copies cycle through these in order
        int count = 1;
        Vector3 minScale{1}, maxScale{1};
        Vector2 minOffset{0}, maxOffset{0};  // x sideways, y up
        bool overrideNormal = false;
        Vector3 customNormal{0, 1, 0};
        bool overrideUV = false;
        Vector2 uvScale{1}, uvOffset{0};
        double clipFrom = 0.0, clipTo = 1.0;
        int randomSeed = 0;

        void AddMesh(std::shared_ptr<Mesh> mesh) { meshes.push_back(std::move(mesh)); }
    };

    SplineMeshGenerator() = default;
    // The copy builds its own mesh (it never writes into the original's).
    SplineMeshGenerator(const SplineMeshGenerator& other);
    const char* TypeName() const override { return "SplineMeshGenerator"; }
    ENGINE_REFERENCES(Component, spline_)

    SplineComputer* spline() const { return spline_.get(); }
    void SetSpline(SplineComputer* spline);

    std::vector<Channel> channels;
    Channel& AddChannel(std::string name);
    Channel* GetChannel(const std::string& name);
    // Rebuild on its own when the spline changes (checked each LateUpdate) and when it wakes.
    bool autoUpdate = true;

    // Builds the mesh now from the spline and the channels.
    void Rebuild();
    // The frame `channel` bends its copies in at `percent`: the spline's, with the up direction
    // replaced when the channel overrides the normal.
    static SplineSample FrameAt(const SplineComputer& spline, const Channel& channel, double percent);
    const std::shared_ptr<Mesh>& mesh() const { return mesh_; }

    void Awake() override;
    void LateUpdate() override;

private:
    std::uint64_t BuildKey(const SplineComputer* spline) const;
    void Extrude(const SplineComputer& spline, const Channel& channel, Mesh& out) const;
    void Place(const SplineComputer& spline, const Channel& channel, Mesh& out) const;

    Ref<SplineComputer> spline_;
    std::shared_ptr<Mesh> mesh_;
    std::uint64_t builtKey_ = 0;
    bool built_ = false;
};

}  // namespace engine
