#pragma once
// Every sound effect of the game, from pooled copies of one sound-source template; the looping
// footsteps; the ambience loop; gem pickups that rise in pitch when they come in quick succession.
#include <memory>
#include <vector>

#include "game/foundation/Singletons.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"

namespace game {

// The component that holds the running footstep loop (the player monster): at most one loop
// plays at a time, and the holder stops it when its form changes or the run ends.
class IFootstepLoopHolder {
public:
    virtual ~IFootstepLoopHolder() = default;
    virtual engine::Ref<engine::GameObject>& FootstepsLoopSlot() = 0;
};

class SFXManager : public MonoSingleton<SFXManager> {
public:
    ENGINE_TYPE_NAME(SFXManager)
    ENGINE_REFERENCES(MonoSingleton<SFXManager>, sfxTemplate, loopingSFX, ambienceAS, gemSFX, _footstepHolder)
    engine::Ref<engine::GameObject> sfxTemplate;
    std::vector<engine::Ref<engine::GameObject>> loopingSFX;
    std::shared_ptr<engine::AudioClip> defaultHitSound;
    std::shared_ptr<engine::AudioClip> gemPickUpSound;
    bool soundOn = true;
    bool playAmbience = false;
    std::shared_ptr<engine::AudioClip> ambience;
    engine::Ref<engine::AudioSource> ambienceAS;

    // The pickup pitch at rest, the rise per pickup and how long a pause resets it.
    static constexpr float kGemPitchAtRest = 0.5f;
    static constexpr float kGemPitchStep = 0.3f;
    static constexpr double kGemPitchResetDelay = 0.2;

    void Start() override;
    void PlaySFX(const std::shared_ptr<engine::AudioClip>& clip);
    // The same, panned toward the side of the screen where `worldPosition` is seen.
    void PlaySFXAt(const std::shared_ptr<engine::AudioClip>& clip, const engine::Vector3& worldPosition);
    // How far a sound at the screen's edge pans (0 keeps every sound in the middle, 1 hard left or right).
    float panWidth = 0.8f;
    // The pan of a sound at `worldPosition` as the main camera sees it (0 without a camera).
    float PanFor(const engine::Vector3& worldPosition) const;
    engine::GameObject* PlayLoopingSFX(const std::shared_ptr<engine::AudioClip>& clip);
    engine::GameObject* PlayLoopingFootstepSFX(const std::shared_ptr<engine::AudioClip>& clip);
    void StopLoopingSFX(engine::GameObject* obj);
    void CollectGemSFX();
    void StartAmbience();
    void DisableAllSounds();
    engine::AudioSource* gemSource() const { return gemSFX.get(); }

private:
    engine::GameObject* Spawn(const std::shared_ptr<engine::AudioClip>& clip, bool loop, float pan = 0.f);
    IFootstepLoopHolder* FootstepHolder();

    engine::Ref<engine::AudioSource> gemSFX;
    engine::RoutineHandle gemPickUpTimerCR;
    engine::Ref<engine::Component> _footstepHolder;
    engine::Routine ResetGemPitch();
};

}  // namespace game
