#pragma once
// CPU particles: bursts and continuous emission from a point, sphere or cone, with size,
// speed, lifetime, colour over life and gravity. Drawn as camera-facing quads.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Material.h"

namespace engine {

class ParticleSystem : public Component {
public:
    const char* TypeName() const override { return "ParticleSystem"; }
    enum class Shape { Point, Sphere, Cone };
    struct Particle {
        Vector3 position, velocity;
        float age, lifetime, size, rotation;
    };

    // Authored settings.
    float duration = 1.f;
    bool loop = false;
    bool playOnAwake = true;
    float startLifetime = 1.f;
    float startSpeed = 5.f;
    float startSize = 1.f;
    float startSizeRandom = 0.3f;  // +- fraction
    Color startColor{1, 1, 1, 1};
    Color endColor{1, 1, 1, 0};
    float gravityModifier = 0.f;
    float rateOverTime = 0.f;
    int burstCount = 20;
    int maxParticles = 500;
    Shape shape = Shape::Sphere;
    float shapeRadius = 0.5f;
    float coneAngle = 25.f;
    bool worldSpace = true;
    std::shared_ptr<Material> material;

    void Play();
    void Stop(bool clear = false);
    void Clear();
    bool isPlaying() const { return playing_; }
    bool isAlive() const { return playing_ || !particles_.empty(); }
    size_t particleCount() const { return particles_.size(); }
    const std::vector<Particle>& particles() const { return particles_; }
    // A particle's colour over its life: worked out where it is drawn, as nothing else reads it.
    Color ColorOf(const Particle& p) const {
        return Color::Lerp(startColor, endColor, p.lifetime > 0.f ? p.age / p.lifetime : 0.f);
    }
    // Advances the simulation (the component does it each frame).
    void Simulate(float dt);

    void Awake() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    // Every enabled particle system in an active object (the renderer draws these).
    static const std::vector<ParticleSystem*>& allSystems();

private:
    void Emit(int count);
    std::vector<Particle> particles_;
    bool playing_ = false;
    float time_ = 0.f;
    float emitAccumulator_ = 0.f;
};

}  // namespace engine
