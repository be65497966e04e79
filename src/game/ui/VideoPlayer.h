#pragma once
// Plays a VideoClip into a raw image: frames follow real time, looping by default.
#include "platform/loop/MonoBehaviour.h"

namespace engine {
class RawImage;
}

namespace game {

class VideoClip;

class VideoPlayer : public engine::MonoBehaviour {
public:
    ENGINE_TYPE_NAME(VideoPlayer)
    ENGINE_REFERENCES(engine::MonoBehaviour, targetImage)
    VideoClip* clip = nullptr;  // clips are data assets that live for the process
    engine::Ref<engine::RawImage> targetImage;
    bool isLooping = true;
    bool playOnEnable = false;
    float playbackSpeed = 1.f;

    void Play();
    void Stop();
    void Pause() { _playing = false; }
    bool isPlaying() const { return _playing; }
    double time() const { return _time; }
    int frame() const { return _frame; }

    void OnEnable() override;
    // The clip's frames stay painted only while a player shows it.
    void OnDisable() override;
    void Update() override;

private:
    void ShowFrame();
    bool _playing = false;
    double _time = 0;
    int _frame = -1;
    VideoClip* _shownClip = nullptr;
};

}  // namespace game
