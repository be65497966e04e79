#pragma once
// One step of the boot sequence: its routine runs to its end before the next step starts.
#include "platform/loop/Routine.h"

namespace game {

class IBootAction {
public:
    virtual ~IBootAction() = default;
    virtual engine::Routine Execute() = 0;
};

}  // namespace game
