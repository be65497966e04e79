#pragma once
// A button caption that cycles through a list of names (the capture tools' animation picker).
#include <string>
#include <vector>

#include "platform/loop/MonoBehaviour.h"

namespace game {

class ChangeButtonText : public engine::MonoBehaviour {
public:
    ENGINE_TYPE_NAME(ChangeButtonText)
    int ValuetoGet = 0;
    std::vector<std::string> AnimationNames;
    std::string AnimationSelected;

    void Start() override;
    // Shows the next name on the first text label below this object, wrapping after the last.
    void ChangeText();
};

}  // namespace game
