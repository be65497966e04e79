#pragma once
// The music: the title theme on the start and end screens, the run theme from the first tap to
// the end of the fight, one fading into the other. It follows the sound switch (silent while
// sound is off, from the start again when it comes back on). A full-screen ad pauses the game
// and holds its sound effects, but the music plays on under it, ducked, and swells back up once
// the ad has closed. Any other pause (focus loss, the console, the exit dialog) holds the music
// where it is. Fades run on real time.
#include <memory>

#include "game/foundation/ScriptableEvent.h"
#include "game/foundation/Singletons.h"
#include "platform/audio/AudioClip.h"

namespace engine {
class AudioSource;
}

namespace game {

class MusicPlayer : public MonoSingleton<MusicPlayer> {
public:
    ENGINE_TYPE_NAME(MusicPlayer)
    ENGINE_REFERENCES(MonoSingleton<MusicPlayer>, source)
    std::shared_ptr<engine::AudioClip> titleTheme, runTheme;
    engine::Ref<engine::AudioSource> source;  // looping
    ScriptableEvent<>* levelStarted = nullptr;
    BoolScriptableEvent* levelOver = nullptr;
    float volume = 0.45f;
    float duckedLevel = 0.2f;  // of `volume`, under a full-screen ad
    float fadeSeconds = 0.8f;  // out of one theme, and again into the next
    float duckSeconds = 0.25f;

    void Start() override;
    void Update() override;
    void OnSingletonDestroy() override;
    // Fades into `theme` (nothing changes when it is the one playing or coming).
    void PlayTheme(const std::shared_ptr<engine::AudioClip>& theme);
    const std::shared_ptr<engine::AudioClip>& wantedTheme() const { return wanted_; }
    bool ducked() const { return duckTarget_ < 1.f; }

private:
    void OnLevelStarted() { PlayTheme(runTheme); }
    void OnLevelOver(bool) { PlayTheme(titleTheme); }
    static bool SoundOn();
    static bool FullScreenAdOpen();
    // The game is paused for a reason other than an ad: the music holds too.
    static bool HeldByOtherPause();

    std::shared_ptr<engine::AudioClip> wanted_;
    float fade_ = 0.f;  // 0 silent .. 1 full, the theme's own fade
    float duck_ = 1.f, duckTarget_ = 1.f;
    bool wasOn_ = true;
};

}  // namespace game
