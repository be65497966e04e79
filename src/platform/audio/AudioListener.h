#pragma once
// Where the player's ears are (on the camera). Spatial sources are attenuated by their distance
// to the most recently enabled listener.
#include "platform/core/Component.h"

namespace engine {

class AudioListener : public Component {
public:
    const char* TypeName() const override { return "AudioListener"; }
    void OnEnable() override;
    void OnDisable() override;
    // Null when no listener is enabled.
    static AudioListener* current();
};

}  // namespace engine
