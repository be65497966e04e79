#pragma once
// Particles drawn on a canvas: a burst of sprites (stars, confetti, sparkles) thrown out from
// the object's pivot, falling under gravity, spinning and fading. Simulated in real time, in
// the object's local units, so it sits in the UI's own layering (a 3D effect would be drawn
// under the canvas).
#include <memory>
#include <vector>

#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"

namespace game {

class UIParticleBurst : public engine::Graphic {
public:
    ENGINE_TYPE_NAME(UIParticleBurst)
    UIParticleBurst() { raycastTarget = false; }

    std::shared_ptr<engine::Sprite> sprite;
    int burstCount = 24;
    float speedMin = 400.f, speedMax = 1100.f;  // units per second
    float sizeMin = 24.f, sizeMax = 48.f;
    float lifetime = 1.f;
    float gravity = -1600.f;      // units per second squared
    float spin = 360.f;           // degrees per second, either way
    float spreadDegrees = 360.f;  // cone around straight up
    std::vector<engine::Color> palette{engine::Color::White()};
    bool playOnEnable = false;
    // Keeps emitting `ratePerSecond` particles while playing (0: one burst).
    float ratePerSecond = 0.f;
    float emitWidth = 0.f;  // emitted along a horizontal line of this width (confetti rain)

    void Play();
    void Stop() { _emitting = false; }
    void Clear() { _particles.clear(); }
    bool IsAlive() const { return !_particles.empty() || _emitting; }
    size_t ParticleCount() const { return _particles.size(); }

    void OnEnable() override;
    void Update() override;
    void PopulateMesh(engine::UIMesh& mesh) const override;

private:
    struct Particle {
        engine::Vector2 position, velocity;
        float rotation = 0, spin = 0, size = 0, age = 0, life = 1;
        engine::Color color;
    };
    void Emit(int count);
    std::vector<Particle> _particles;
    bool _emitting = false;
    float _emitDebt = 0.f;
};

}  // namespace game
