/*
 * Simulates particles on the CPU and keeps the list of enabled systems that the renderer walks.
 * Play starts the clock and the first burst, Update passes the frame time to Simulate, and
 * Simulate emits, ages, moves and removes particles. Stopping ends emission only, so live
 * particles finish their lives unless they are cleared.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/loop/Time.h"

namespace engine {
namespace {
std::vector<ParticleSystem*>& Systems() {
    static std::vector<ParticleSystem*> s;
    return s;
}
}  // namespace

void ParticleSystem::OnEnable() {
    auto& s = Systems();
    // The check keeps one entry per system; a second would draw it twice.
    if (std::find(s.begin(), s.end(), this) == s.end()) s.push_back(this);
}
void ParticleSystem::OnDisable() { std::erase(Systems(), this); }
const std::vector<ParticleSystem*>& ParticleSystem::allSystems() { return Systems(); }

void ParticleSystem::Awake() {
    if (playOnAwake) Play();
}

// Restarts the clock but keeps particles that are still alive.
void ParticleSystem::Play() {
    playing_ = true;
    time_ = 0.f;
    emitAccumulator_ = 0.f;
    if (burstCount > 0) Emit(burstCount);
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    if (clear) Clear();
}

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

void ParticleSystem::Emit(int count) {
    // World-space particles take the transform once, at birth, and then no longer follow it; local
    // ones stay relative and are transformed when drawn.
    Vector3 origin = worldSpace ? transform()->position() : Vector3(0);
    Quaternion rot = worldSpace ? transform()->rotation() : Quaternion(1, 0, 0, 0);
    float scale = worldSpace ? transform()->lossyScale().x : 1.f;
    // The cap cuts a burst short: with 490 alive and a maximum of 500, a burst of 20 adds 10.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        Particle p{};
        Vector3 dir(0, 0, 1);
        Vector3 offset(0);
        switch (shape) {
            case Shape::Point: dir = Random::onUnitSphere(); break;
            case Shape::Sphere:
                dir = Random::onUnitSphere();
                offset = dir * shapeRadius * Random::value();
                break;
            case Shape::Cone: {
                // The square root offsets the crowding around the axis that a uniform angle would
                // give; coneAngle is measured from the axis to the edge.
                float a = coneAngle * math::Deg2Rad * std::sqrt(Random::value());
                float th = Random::Range(0.f, glm::two_pi<float>());
                dir = Vector3(std::sin(a) * std::cos(th), std::sin(a) * std::sin(th), std::cos(a));
                Vector2 d = Random::insideUnitCircle() * shapeRadius;
                offset = Vector3(d.x, d.y, 0);
                break;
            }
        }
        p.position = origin + rot * (offset * scale);
        p.velocity = rot * dir * startSpeed * scale * Random::Range(0.7f, 1.f);
        p.lifetime = startLifetime * Random::Range(0.8f, 1.f);
        p.size = startSize * scale * (1.f + Random::Range(-startSizeRandom, startSizeRandom));
        p.rotation = Random::Range(0.f, 360.f);
        particles_.push_back(p);
    }
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0) return;
    if (playing_) {
        time_ += dt;
        if (rateOverTime > 0) {
            // The fraction carries over between frames: at 10 per second and 0.25 s steps, 2.5
            // emits 2, then 0.5 + 2.5 emits 3.
            emitAccumulator_ += rateOverTime * dt;
            int n = static_cast<int>(emitAccumulator_);
            emitAccumulator_ -= static_cast<float>(n);
            Emit(n);
        }
        if (time_ >= duration) {
            if (loop) {
                time_ = 0.f;
                if (burstCount > 0) Emit(burstCount);
            } else {
                playing_ = false;
            }
        }
    }
    const Vector3 g(0, -9.81f * gravityModifier, 0);
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last particle fills the gap, so removal is cheap but changes the order; i stays
            // put because the moved particle has not been stepped yet.
            particles_[i] = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity += g * dt;
        p.position += p.velocity * dt;
        ++i;
    }
}

}  // namespace engine
