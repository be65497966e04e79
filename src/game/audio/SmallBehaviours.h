#pragma once
// One-line behaviours scenes are assembled from.
#include <vector>

#include "platform/loop/Application.h"
#include "platform/loop/MonoBehaviour.h"
#include "platform/render/ParticleSystem.h"

namespace game {

// Runs its callback lists each time the object is enabled or disabled.
class EnabledListener : public engine::MonoBehaviour {
public:
    ENGINE_TYPE_NAME(EnabledListener)
    ENGINE_REFERENCES(engine::MonoBehaviour, onEnabled, onDisabled)
    engine::CallbackList<> onEnabled, onDisabled;
    void OnEnable() override { onEnabled.Invoke(); }
    void OnDisable() override { onDisabled.Invoke(); }
};

// The object stays active only on the listed platforms.
class EnableOnPlatforms : public engine::MonoBehaviour {
public:
    ENGINE_TYPE_NAME(EnableOnPlatforms)
    std::vector<engine::RuntimePlatform> platforms;
    void Awake() override;
};

// Each frame copies the target's local scale.
class CopyScale : public engine::MonoBehaviour {
public:
    ENGINE_TYPE_NAME(CopyScale)
    ENGINE_REFERENCES(engine::MonoBehaviour, target)
    engine::Ref<engine::Transform> target;
    void Update() override {
        if (target) transform()->SetLocalScale(target->localScale());
    }
};

// Detaches from the parent when it starts (world placement kept).
class UnparentAtStart : public engine::MonoBehaviour {
public:
    ENGINE_TYPE_NAME(UnparentAtStart)
    void Start() override { transform()->SetParent(nullptr, true); }
};

// Restarts the effect each time the object is enabled.
class ClearOnAwake : public engine::MonoBehaviour {
public:
    ENGINE_TYPE_NAME(ClearOnAwake)
    ENGINE_REFERENCES(engine::MonoBehaviour, ps)
    engine::Ref<engine::ParticleSystem> ps;
    void Awake() override { ps = GetComponent<engine::ParticleSystem>(); }
    void OnEnable() override {
        if (!ps) return;
        ps->Clear();
        ps->Play();
    }
};

}  // namespace game
