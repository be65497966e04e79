#include "platform/loop/MonoBehaviour.h"

#include "platform/core/Log.h"

namespace engine {

MonoBehaviour::~MonoBehaviour() {
    StopAllCoroutines();
    CancelInvoke();
}

RoutineHandle MonoBehaviour::StartCoroutine(Routine routine) {
    // A routine cannot start on a component that is switched off or whose object is inactive.
    if (!enabled() || !gameObject() || !gameObject()->activeInHierarchy()) {
        Debug::LogError("Coroutine couldn't be started because the component is inactive: " +
                        (gameObject() ? gameObject()->name : std::string("?")));
        return {};
    }
    return Routines::Start(std::move(routine), GetInstanceID());
}

void MonoBehaviour::StopCoroutine(RoutineHandle& handle) {
    Routines::Stop(handle);
    handle = {};
}

void MonoBehaviour::StopAllCoroutines() { Routines::StopAllOwnedBy(GetInstanceID()); }

}  // namespace engine
