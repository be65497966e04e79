#pragma once
// Data-bank events that carry a catalogue entry, and the listener components that forward
// them to callback lists wired in content.
#include "game/foundation/DataListeners.h"
#include "game/foundation/ScriptableEvent.h"
#include "game/meta/CharacterType.h"

namespace game {

class UnlockableEvent : public ScriptableEvent<MyUnlockableAsset*> {
public:
    const char* TypeName() const override { return "UnlockableEvent"; }
};

class CharacterTypeEvent : public ScriptableEvent<CharacterType*> {
public:
    const char* TypeName() const override { return "CharacterTypeEvent"; }
};

class UnlockableEventListener : public ValueEventListener<MyUnlockableAsset*, UnlockableEvent> {
public:
    ENGINE_TYPE_NAME(UnlockableEventListener)
};

class CharacterTypeEventListener : public ValueEventListener<CharacterType*, CharacterTypeEvent> {
public:
    ENGINE_TYPE_NAME(CharacterTypeEventListener)
};

}  // namespace game
