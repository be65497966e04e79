/*
 * Draws a burst of small spinning sprites as one UI mesh. Play emits the first batch and, with a
 * positive rate, lets Update add more each frame. Update also moves and ages the particles and
 * drops the expired ones, and PopulateMesh turns the rest into quads, taking fade and growth from
 * their age.
 */
#include "game/ui/UIParticleBurst.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Random.h"
#include "platform/loop/Time.h"
#include "platform/ui/Rect.h"

namespace game {

void UIParticleBurst::OnEnable() {
    engine::Graphic::OnEnable();
    if (playOnEnable) Play();
}

void UIParticleBurst::Play() {
    _emitting = ratePerSecond > 0;
    _emitDebt = 0;
    Emit(burstCount);
}

void UIParticleBurst::Emit(int count) {
    // The colour pick below needs at least one entry.
    if (palette.empty()) palette.push_back(engine::Color::White());
    for (int i = 0; i < count; ++i) {
        Particle p;
        float half = spreadDegrees * 0.5f;
        // Angles spread evenly around straight up: a spread of 60 degrees gives 60 to 120, then
        // converted to radians.
        float angle = (90.f + engine::Random::Range(-half, half)) * 0.0174532925f;
        float speed = engine::Random::Range(speedMin, speedMax);
        p.position = {emitWidth > 0 ? engine::Random::Range(-emitWidth * 0.5f, emitWidth * 0.5f) : 0.f, 0.f};
        p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
        p.rotation = engine::Random::Range(0.f, 360.f);
        p.spin = engine::Random::Range(-spin, spin);
        p.size = engine::Random::Range(sizeMin, sizeMax);
        p.life = lifetime * engine::Random::Range(0.7f, 1.15f);
        p.color = palette[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(palette.size())))];
        _particles.push_back(p);
    }
}

void UIParticleBurst::Update() {
    // Unscaled time keeps the burst moving while the game is paused or slowed.
    float dt = static_cast<float>(engine::Time::unscaledDeltaTime());
    if (_emitting) {
        // Fractions carry over between frames: at 20 per second and 0.016 s a frame adds 0.32, so
        // the fourth reaches 1.28, emits one and keeps 0.28.
        _emitDebt += ratePerSecond * dt;
        int n = static_cast<int>(_emitDebt);
        _emitDebt -= static_cast<float>(n);
        Emit(n);
    }
    for (Particle& p : _particles) {
        p.age += dt;
        p.velocity.y += gravity * dt;
        // The cap stops the velocity at zero; a one-second frame would otherwise give a factor of
        // -0.2 and reverse it.
        p.velocity *= 1.f - std::min(1.f, 1.2f * dt);  // air drag
        p.position += p.velocity * dt;
        p.rotation += p.spin * dt;
    }
    // Whatever remains is younger than its life, so the age share used for drawing stays below 1.
    std::erase_if(_particles, [](const Particle& p) { return p.age >= p.life; });
}

void UIParticleBurst::PopulateMesh(engine::UIMesh& mesh) const {
    if (_particles.empty()) return;
    mesh.SetTexture(sprite ? sprite->texture : nullptr);
    engine::Rect uv = sprite ? sprite->uvRect() : engine::Rect(0, 0, 1, 1);
    const engine::Vector2 uvs[4] = {
        {uv.x, uv.y}, {uv.x, uv.y + uv.height}, {uv.x + uv.width, uv.y + uv.height}, {uv.x + uv.width, uv.y}};
    for (const Particle& p : _particles) {
        float t = p.age / p.life;
        // Opaque for the first 70 percent of life, then a straight fade: at 0.85 the alpha factor
        // is 0.5.
        float fade = t < 0.7f ? 1.f : 1.f - (t - 0.7f) / 0.3f;
        // Grows from nothing to full size over the first tenth of life.
        float grow = t < 0.1f ? t / 0.1f : 1.f;
        float h = p.size * 0.5f * grow;
        float c = std::cos(p.rotation * 0.0174532925f), s = std::sin(p.rotation * 0.0174532925f);
        // Same corner order as uvs; changing one alone would twist the sprite.
        engine::Vector2 corners[4] = {{-h, -h}, {-h, h}, {h, h}, {h, -h}};
        engine::Vector2 pos[4];
        for (int i = 0; i < 4; ++i)
            pos[i] =
                p.position + engine::Vector2(corners[i].x * c - corners[i].y * s, corners[i].x * s + corners[i].y * c);
        engine::Color col(p.color.r * color.r, p.color.g * color.g, p.color.b * color.b, p.color.a * color.a * fade);
        mesh.AddQuad(pos, uvs, col);
    }
}

}  // namespace game
