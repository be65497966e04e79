/*
 * Turns a running clock into a frame index and asks the clip for a texture when that index
 * changes. A _frame of -1 means no frame counts as shown, so the next ShowFrame fetches one.
 * Pausing or disabling keeps _time, while Stop and a change of clip set it to 0.
 */
#include "game/ui/VideoPlayer.h"

#include <cmath>

#include "game/ui/VideoClip.h"
#include "platform/loop/Time.h"
#include "platform/ui/RawImage.h"

namespace game {

void VideoPlayer::OnEnable() {
    if (playOnEnable) Play();
}

void VideoPlayer::OnDisable() {
    if (_shownClip) _shownClip->ReleaseFrames();
    // The clip has just dropped its textures; with the old index kept, ShowFrame would return
    // early and not have the frame painted again.
    _frame = -1;
}

void VideoPlayer::Play() {
    if (_shownClip != clip) {
        if (_shownClip) _shownClip->ReleaseFrames();
        _time = 0;
        _shownClip = clip;
    }
    _playing = clip != nullptr;
    _frame = -1;
    ShowFrame();
}

void VideoPlayer::Stop() {
    _playing = false;
    _time = 0;
    _frame = -1;
}

void VideoPlayer::Update() {
    if (!_playing || !clip) return;
    _time += engine::Time::unscaledDeltaTime() * playbackSpeed;
    double length = clip->length();
    if (!isLooping && _time >= length) {
        _time = length;
        _playing = false;
    }
    ShowFrame();
}

void VideoPlayer::ShowFrame() {
    if (!clip || clip->frameCount <= 0) return;
    // At 12 frames a second and 24 frames, 2.0 s gives index 24: a looping clip wraps to 0, one
    // that does not loop holds 23.
    int index = static_cast<int>(std::floor(_time * clip->frameRate));
    index = isLooping ? index % clip->frameCount : std::min(index, clip->frameCount - 1);
    if (index == _frame) return;
    _frame = index;
    if (targetImage) targetImage->texture = clip->Frame(index);
}

}  // namespace game
