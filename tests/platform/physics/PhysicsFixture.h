/*
 * Builds small physics scenes and captures the callbacks they cause. The helpers create a named
 * object, place it, and add a collider plus, for dynamic ones, a body; they do not advance time,
 * so a test calls Step or Run afterwards. Recorder turns callbacks into a list of events in order
 * of arrival, which tests search by kind and by the other object's name, so objects that must be
 * told apart need different names.
 */
#pragma once
// A fresh world with helpers that build the usual test bodies, and a component that records
// every trigger and collision callback it receives.
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/loop/MonoBehaviour.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "support/EngineFixture.h"

namespace physics_test {

struct Event {
    std::string kind;   // "TriggerEnter", "CollisionExit", ...
    std::string other;  // name of the other collider's object
    // Filled for collision events; trigger events leave it default-made, as their callback brings
    // no contact data.
    engine::Collision collision;
};

class Recorder : public engine::MonoBehaviour {
public:
    // Nothing here clears the list, so a test interested in a later period compares counts taken
    // before and after it.
    std::vector<Event> events;
    void OnTriggerEnter(engine::Collider* o) override { Add("TriggerEnter", o); }
    void OnTriggerStay(engine::Collider* o) override { Add("TriggerStay", o); }
    void OnTriggerExit(engine::Collider* o) override { Add("TriggerExit", o); }
    void OnCollisionEnter(const engine::Collision& c) override { Add("CollisionEnter", c); }
    void OnCollisionStay(const engine::Collision& c) override { Add("CollisionStay", c); }
    void OnCollisionExit(const engine::Collision& c) override { Add("CollisionExit", c); }

    // An empty other matches any object. After entering Ground and Box, Count("CollisionEnter") is
    // 2 and Count("CollisionEnter", "Box") is 1.
    int Count(const std::string& kind, const std::string& other = {}) const {
        int n = 0;
        for (auto& e : events) n += e.kind == kind && (other.empty() || e.other == other) ? 1 : 0;
        return n;
    }
    // The pointer leads into the events vector, so a callback recorded later may invalidate it;
    // use it before stepping again.
    const Event* First(const std::string& kind) const {
        for (auto& e : events)
            if (e.kind == kind) return &e;
        return nullptr;
    }

private:
    void Add(const char* kind, engine::Collider* o) {
        // The name is copied as text, so the event can still be matched after the other object is
        // gone.
        events.push_back({kind, o ? o->gameObject()->name : "<null>", {}});
    }
    void Add(const char* kind, const engine::Collision& c) {
        events.push_back({kind, c.collider ? c.collider->gameObject()->name : "<null>", c});
    }
};

class PhysicsFixture : public testing_support::EngineFixture {
protected:
    static engine::GameObject* StaticBox(const std::string& name, const engine::Vector3& pos,
                                         const engine::Vector3& size, bool trigger = false) {
        auto* g = engine::GameObject::Create(name);
        g->transform()->SetPosition(pos);
        auto* box = g->AddComponent<engine::BoxCollider>();
        box->SetSize(size);
        box->SetTrigger(trigger);
        return g;
    }
    // The centre is half the thickness below zero, which puts the top face at y = 0, so a resting
    // object's height equals its half size.
    static engine::GameObject* Ground() { return StaticBox("Ground", {0, -0.5f, 0}, {200, 1, 200}); }
    static engine::Rigidbody* DynamicBox(const std::string& name, const engine::Vector3& pos,
                                         const engine::Vector3& size = engine::Vector3(1), float mass = 1.f) {
        auto* g = engine::GameObject::Create(name);
        g->transform()->SetPosition(pos);
        g->AddComponent<engine::BoxCollider>()->SetSize(size);
        auto* rb = g->AddComponent<engine::Rigidbody>();
        rb->SetMass(mass);
        return rb;
    }
    static engine::Rigidbody* DynamicSphere(const std::string& name, const engine::Vector3& pos, float radius = 0.5f) {
        auto* g = engine::GameObject::Create(name);
        g->transform()->SetPosition(pos);
        g->AddComponent<engine::SphereCollider>()->SetRadius(radius);
        return g->AddComponent<engine::Rigidbody>();
    }
    engine::PhysicsWorld& world() { return engine::PhysicsWorld::Get(); }
};

}  // namespace physics_test
