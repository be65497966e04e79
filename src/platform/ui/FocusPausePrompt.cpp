/*
 * Shows a prompt object for as long as FocusPause reports a pause. Install stores the builder and
 * hooks Sync into the frame, and Sync builds the prompt on the first pause, then switches the same
 * object on and off.
 */
#include "platform/ui/FocusPausePrompt.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/loop/Engine.h"
#include "platform/loop/FocusPause.h"

namespace engine {
namespace {
struct PromptState {
    FocusPausePrompt::Builder build;
    Ref<GameObject> root;
    bool hooked = false;
};
PromptState& SharedPromptState() {
    static PromptState s;
    return s;
}

// Before the frame's updates and layout, so the prompt appears and goes in the frame the
// pause starts and ends.
void Sync() {
    PromptState& s = SharedPromptState();
    const bool show = FocusPause::paused();
    // A builder that returns null is asked again on the next paused frame, as no root was stored.
    if (show && !s.root && s.build) {
        if (GameObject* made = s.build()) {
            World::Get().DontDestroyOnLoad(made);
            s.root = made;
        }
    }
    if (GameObject* root = s.root.get(); root && root->activeSelf() != show) root->SetActive(show);
}
}  // namespace

void FocusPausePrompt::Install(Builder build) {
    PromptState& s = SharedPromptState();
    s.build = std::move(build);
    // A repeated Install swaps the builder without adding a second hook; a prompt already built
    // stays in use.
    if (s.hooked) return;
    s.hooked = true;
    Engine::Get().AddHook(
        FramePhase::InputPoll, 100, [](float) { Sync(); }, "FocusPausePrompt");
}

GameObject* FocusPausePrompt::current() { return SharedPromptState().root.get(); }

bool FocusPausePrompt::shown() {
    GameObject* root = SharedPromptState().root.get();
    return root && root->activeInHierarchy();
}

}  // namespace engine
