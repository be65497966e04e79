#pragma once
// A camera: perspective projection, clear colour, which layers it draws, and an optional
// off-screen target. The lowest-depth enabled camera without a target is the main camera.
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Layers.h"
#include "platform/core/Math.h"
#include "platform/render/Material.h"

namespace engine {

class Camera : public Component {
public:
    const char* TypeName() const override { return "Camera"; }
    void OnEnable() override;
    void OnDisable() override;

    float fieldOfView = 60.f;  // vertical, degrees, on a screen of `designAspect` or wider
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.f;
    float depth = 0.f;
    bool orthographic = false;
    float orthographicSize = 5.f;
    Color backgroundColor{0.45f, 0.7f, 0.98f, 1.f};  // a clear sky when there is no sky material
    // Clear to the sky material of the render settings (else to backgroundColor).
    bool clearToSky = true;
    std::uint32_t cullingMask = LayerMask::Everything();
    std::shared_ptr<RenderTexture> targetTexture;

    // Aspect of the target (width / height); the host sets the screen's.
    float aspect() const;
    Matrix4 projectionMatrix() const;
    Matrix4 viewMatrix() const;
    // Screen point in pixels (origin bottom-left, z = distance) from a world point, and back.
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 WorldToViewportPoint(const Vector3& world) const;

    static Camera* main();
    static const std::vector<Camera*>& allCameras();
    // Pixel size of the screen (the window's drawable, or the screenshot's size).
    static int screenWidth, screenHeight;
    // The screen shape the game is framed for (width / height, 9:16 portrait). A screen camera
    // on a narrower screen keeps the horizontal field of view of this shape and sees more above
    // and below instead of losing the sides; a wider screen sees more at the sides.
    static constexpr float designAspect = 9.f / 16.f;
    // The vertical field of view used for `aspect` (degrees).
    float VerticalFieldOfView(float aspect) const;
};

// The viewport placement of world points as WorldToViewportPoint gives it, with the camera's
// matrices built once for many points (the camera must not move in between).
class ViewportProjection {
public:
    explicit ViewportProjection(const Camera& camera);
    Vector3 operator()(const Vector3& world) const;

private:
    Matrix4 clipFromWorld_;
    Quaternion inverseRotation_;
    Vector3 position_;
};

class Light : public Component {
public:
    const char* TypeName() const override { return "Light"; }
    // Directional: the light shines along the object's forward direction.
    // A warm afternoon sun; with the default ambient, lit faces come out near full colour
    // and shaded ones at about half, never black.
    Color color{1, 0.95f, 0.86f, 1};
    float intensity = 0.75f;
    void OnEnable() override;
    void OnDisable() override;
    static Light* sun();
};

enum class AmbientMode { Skybox = 0, Trilight = 1, Flat = 3 };

// Scene-wide look: sky, fog and ambient light.
struct RenderSettings {
    static std::shared_ptr<Material> skybox;  // "Sky" shader: _SkyTint (top), _GroundColor (horizon); or flat _Color
    static bool fog;
    static Color fogColor;
    static float fogStartDistance, fogEndDistance;
    static AmbientMode ambientMode;
    static Color ambientLight;     // flat mode
    static Color ambientSkyColor;  // trilight
    static Color ambientEquatorColor;
    static Color ambientGroundColor;
    static Color subtractiveShadowColor;
    static void Reset();
};

}  // namespace engine
