/*
 * Listeners are kept in the order they were enabled and the last one is current, so disabling it
 * hands over to the one enabled before it.
 */
#include "platform/audio/AudioListener.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {
std::vector<Ref<AudioListener>>& Listeners() {
    static std::vector<Ref<AudioListener>> listeners;
    return listeners;
}
}  // namespace

void AudioListener::OnEnable() {
    // Removing first prevents a double entry and moves a re-enabled listener to the end.
    OnDisable();
    Listeners().push_back(Ref<AudioListener>(this));
}

void AudioListener::OnDisable() {
    std::erase_if(Listeners(), [this](const Ref<AudioListener>& l) { return !l || l.get() == this; });
}

AudioListener* AudioListener::current() {
    auto& l = Listeners();
    std::erase_if(l, [](const Ref<AudioListener>& r) { return !r; });
    return l.empty() ? nullptr : l.back().get();
}

}  // namespace engine
