#pragma once
// Keeps other objects active exactly while this one is (an unlock screen's stage camera films
// only while the screen shows).
#include <vector>

#include "platform/loop/MonoBehaviour.h"

namespace game {

class ActiveWhileEnabled : public engine::MonoBehaviour {
public:
    ENGINE_TYPE_NAME(ActiveWhileEnabled)
    ENGINE_REFERENCES(engine::MonoBehaviour, objects)
    std::vector<engine::Ref<engine::GameObject>> objects;
    void OnEnable() override { Set(true); }
    void OnDisable() override { Set(false); }

private:
    void Set(bool on) {
        for (auto& g : objects)
            if (g) g->SetActive(on);
    }
};

}  // namespace game
