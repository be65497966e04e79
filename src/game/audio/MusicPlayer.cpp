/*
 * Cross-fades between music themes by steering one audio source every frame. PlayTheme, also
 * reached through the level events, only records the wanted theme; Update compares it with the
 * source's clip, fades the old one out, swaps at silence and fades the new one in. The final
 * volume multiplies the base volume, the theme fade and the ad duck, so the two ramps run
 * independently.
 */
#include "game/audio/MusicPlayer.h"

#include <algorithm>

#include "game/audio/SFXManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/loop/Time.h"
#include "platform/loop/GamePause.h"

namespace game {

void MusicPlayer::Start() {
    if (levelStarted) levelStarted->AddOnInvoked(this, &MusicPlayer::OnLevelStarted);
    if (levelOver) levelOver->AddOnInvoked(this, &MusicPlayer::OnLevelOver);
    // A theme requested before Start ran is kept instead of being replaced by the title theme.
    if (!wanted_) PlayTheme(titleTheme);
}

void MusicPlayer::OnSingletonDestroy() {
    if (levelStarted) levelStarted->RemoveOnInvoked(this, &MusicPlayer::OnLevelStarted);
    if (levelOver) levelOver->RemoveOnInvoked(this, &MusicPlayer::OnLevelOver);
}

void MusicPlayer::PlayTheme(const std::shared_ptr<engine::AudioClip>& theme) { wanted_ = theme; }

bool MusicPlayer::SoundOn() {
    SFXManager* sfx = SFXManager::Instance();
    return !sfx || sfx->soundOn;
}

bool MusicPlayer::FullScreenAdOpen() { return engine::GamePause::IsHeld(engine::PauseReason::Ad); }

bool MusicPlayer::HeldByOtherPause() {
    for (int r = 0; r < static_cast<int>(engine::PauseReason::Count); ++r) {
        const auto reason = static_cast<engine::PauseReason>(r);
        if (reason != engine::PauseReason::Ad && engine::GamePause::IsHeld(reason)) return true;
    }
    return false;
}

void MusicPlayer::Update() {
    engine::AudioSource* s = source.get();
    if (!s) return;
    s->ignoreGamePause = true;  // ducked, not stopped, under an ad
    const float dt = engine::Time::unscaledDeltaTime();
    const bool on = SoundOn();
    if (!on) {
        if (s->isPlaying() || s->paused()) s->Stop();
        fade_ = 0.f;
        wasOn_ = false;
        return;
    }
    // An empty clip differs from any wanted theme, so the swap below loads and plays it from the
    // beginning.
    if (!wasOn_) s->clip = nullptr;  // back on: the theme starts over
    wasOn_ = true;

    duckTarget_ = FullScreenAdOpen() ? duckedLevel : 1.f;
    const float duckStep = duckSeconds > 0.f ? dt / duckSeconds : 1.f;
    // Moves toward the target without passing it. With duckSeconds 0.25 and dt 0.05 the step is
    // 0.2, so 1 reaches 0.2 in four frames.
    duck_ = duck_ < duckTarget_ ? std::min(duckTarget_, duck_ + duckStep) : std::max(duckTarget_, duck_ - duckStep);

    // Another pause holds the theme where it is: it waits to go on, not to start over.
    if (HeldByOtherPause()) {
        // fade_ stays frozen during the hold, while the duck has already advanced above.
        s->Pause();
        s->volume = volume * fade_ * duck_;
        return;
    }
    s->UnPause();
    const float fadeStep = fadeSeconds > 0.f ? dt / fadeSeconds : 1.f;
    if (s->clip != wanted_) {
        // Out of the old theme first; the new one starts from silence.
        fade_ = s->isPlaying() ? std::max(0.f, fade_ - fadeStep) : 0.f;
        if (fade_ <= 0.f) {
            s->Stop();
            s->clip = wanted_;
            s->loop = true;
            if (wanted_) s->Play();
        }
    } else if (wanted_) {
        fade_ = std::min(1.f, fade_ + fadeStep);
    }
    s->volume = volume * fade_ * duck_;
}

}  // namespace game
