#pragma once
// Pooled copies of templates. Spawn hands out an active copy, reusing one that was taken back
// when there is one, and Despawn takes a copy back (now, or after a delay in game seconds):
// it is switched off, so its components see OnDisable, and kept under a "[Pool]" object of
// its scene until a Spawn switches it on again (OnEnable), placed where asked and with the
// template's scale.
//
// Copies belong to the scene they were spawned into: a spawn reuses only copies of that scene
// (the parent's scene, else the scene objects are created in), and when the scene goes, its
// copies go with it and the pool forgets them. Copies spawned under a keep-alive parent stay
// with the keep-alive scene.
#include "platform/core/GameObject.h"

namespace engine {

class Pool {
public:
    static GameObject* Spawn(GameObject* original, const Vector3& position, const Quaternion& rotation,
                             Transform* parent = nullptr);
    // For a template whose component sits on its root object: the copy's component.
    template <class T>
    static T* Spawn(T* original, const Vector3& position, const Quaternion& rotation, Transform* parent = nullptr) {
        if (!original) return nullptr;
        GameObject* copy = Spawn(original->gameObject(), position, rotation, parent);
        return copy ? copy->template GetComponent<T>() : nullptr;
    }
    // A copy that no pool made is destroyed instead (with a warning).
    static void Despawn(GameObject* copy, float delay = 0.f);
    static void Despawn(Component* c, float delay = 0.f) {
        if (c) Despawn(c->gameObject(), delay);
    }
    // Makes switched-off copies in the current creation scene until `count` wait for reuse.
    static void Prewarm(GameObject* original, int count);

    static bool IsSpawned(const GameObject* copy);
    static int SpawnedCount(const GameObject* original);
    static int DespawnedCount(const GameObject* original);  // waiting for reuse

    // Forgets every copy (engine reset; the copies themselves die with their scenes).
    static void Reset();
};

}  // namespace engine
