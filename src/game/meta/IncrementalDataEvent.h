#pragma once
// A data-bank event that carries an idle upgrade: raised by the upgrade buttons when a step was
// bought with gems or obtained with a video.
#include "game/foundation/ScriptableEvent.h"
#include "game/meta/IncrementalDataBase.h"

namespace game {

class IncrementalDataEvent : public ScriptableEvent<IncrementalDataBase*> {
public:
    const char* TypeName() const override { return "IncrementalDataEvent"; }
};

}  // namespace game
