#pragma once
// Every sound effect of the game, from pooled copies of one sound-source template; the looping
// footsteps; the ambience loop; gem pickups that rise in pitch when they come in quick succession.
#include <memory>
#include <vector>

#include "game/foundation/Singletons.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"

namespace game {

class SFXManager : public MonoSingleton<SFXManager> {
public:
    ENGINE_TYPE_NAME(SFXManager)
    engine::Ref<engine::GameObject> sfxTemplate;
    std::vector<engine::Ref<engine::GameObject>> loopingSFX;
    std::shared_ptr<engine::AudioClip> defaultHitSound;
    std::shared_ptr<engine::AudioClip> gemPickUpSound;
    bool soundOn = true;
    bool playAmbience = false;
    std::shared_ptr<engine::AudioClip> ambience;
    engine::Ref<engine::AudioSource> ambienceAS;

    void Start() override;
    void PlaySFX(std::shared_ptr<engine::AudioClip> clip);
    engine::GameObject* PlayLoopingSFX(std::shared_ptr<engine::AudioClip> clip);
    engine::GameObject* PlayLoopingFootstepSFX(std::shared_ptr<engine::AudioClip> clip);
    void StopLoopingSFX(engine::GameObject* obj);
    void CollectGemSFX();
    void StartAmbience();
    void DisableAllSounds();
    engine::AudioSource* gemSource() const { return gemSFX.get(); }

private:
    engine::Ref<engine::AudioSource> gemSFX;
    engine::RoutineHandle gemPickUpTimerCR;
    engine::Routine ResetGemPitch();
};

}  // namespace game
