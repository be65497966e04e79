/*
 * Records the drawn frames and the mixer's sound into one video file. Prepare must come first,
 * since it creates the screen reader and the encoder; CaptureFrame then asks the reader for the
 * screen and passes on any frame it hands back, and Finish drains the reader and closes the file.
 * The encoder is opened by the first frame that arrives, because the video's size is taken from
 * it. A failure in encoding sets failed_, which is not cleared again and makes later captures
 * return at once.
 */
#include "app/Recording.h"

#include <cstdio>
#include <cstring>

#include "platform/audio/Audio.h"
#include "platform/audio/OpenALBackend.h"
#include "platform/core/Log.h"
#include "platform/render/AsyncScreenReader.h"
#ifdef MEGASTOMP_HAS_RECORDER
#include "platform/record/VideoEncoder.h"
#else
// A build without FFmpeg has no encoder: an empty one lets the members compile (Prepare refuses).
namespace engine {
class VideoEncoder {};
}  // namespace engine
#endif

namespace app {
#ifdef MEGASTOMP_HAS_RECORDER
namespace {
// Null unless the loopback mixer is the active backend, so callers treat a null result as
// recording without sound.
engine::OpenALBackend* Loopback() {
    if (engine::Audio::activeKind() != engine::AudioBackendKind::Loopback) return nullptr;
    return dynamic_cast<engine::OpenALBackend*>(&engine::Audio::backend());
}
}  // namespace
#endif

Recording::Recording(std::string path, int fps, bool quiet) : path_(std::move(path)), fps_(fps), quiet_(quiet) {}

// Defined here because the header only declares the reader and encoder classes, and unique_ptr
// needs the complete types to delete them.
Recording::~Recording() = default;

bool Recording::Prepare(std::string& error) {
#ifndef MEGASTOMP_HAS_RECORDER
    error = "this build has no video recorder (FFmpeg's libraries were missing when it was built)";
    return false;
#else
    // The loopback mixer renders exactly the frame's share of sound, in step with the fixed clock.
    sound_ = engine::Audio::Initialize(engine::AudioBackendKind::Loopback) == engine::AudioBackendKind::Loopback;
    // Missing sound is not a failure: the video is still recorded, and Prepare returns true.
    if (!sound_) engine::Debug::LogWarning("Recording without sound: the loopback mixer could not be opened");
    reader_ = std::make_unique<engine::AsyncScreenReader>(3);
    encoder_ = std::make_unique<engine::VideoEncoder>();
    (void)error;
    return true;
#endif
}

bool Recording::CaptureFrame() {
    // The reader is null until Prepare has succeeded, so a refused or skipped Prepare ends here.
    if (!reader_ || failed_) return false;
    int w = 0, h = 0;
    // Request can return false with no frame to encode yet; that is no error, and the sound is
    // still taken.
    if (reader_->Request(frame_, w, h) && !Encode(frame_, w, h)) return false;
    TakeSound();
    // Read again because TakeSound returns nothing and reports a refused sample block through
    // failed_.
    return !failed_;
}

void Recording::TakeSound() {
#ifdef MEGASTOMP_HAS_RECORDER
    engine::OpenALBackend* loopback = sound_ ? Loopback() : nullptr;
    // The encoder needs no null test: callers check reader_ first, and Prepare creates both
    // together.
    if (!loopback || !encoder_->isOpen()) return;
    std::vector<float> samples = loopback->TakeRenderedSamples();
    if (!samples.empty() && !encoder_->AddAudio(samples.data(), samples.size())) failed_ = true;
#endif
}

// Expects four bytes per pixel with rows packed without gaps. False means the frame was not
// written and failed_ is set, or that this build has no encoder.
bool Recording::Encode(const std::vector<std::uint8_t>& rgba, int w, int h) {
#ifdef MEGASTOMP_HAS_RECORDER
    // Runs for the first frame only; the size chosen here holds for the whole file.
    if (!encoder_->isOpen()) {
        // H.264's 4:2:0 chroma needs an even size: an odd window loses its last row or column.
        width_ = w & ~1;
        height_ = h & ~1;
        engine::VideoEncoderSettings settings;
        settings.width = width_;
        settings.height = height_;
        settings.fps = fps_;
        engine::OpenALBackend* loopback = sound_ ? Loopback() : nullptr;
        settings.audioSampleRate = loopback ? loopback->sampleRate() : 0;
        if (loopback) loopback->TakeRenderedSamples();  // sound before the first frame is not part of the clip
        std::string error;
        if (!encoder_->Open(path_, settings, error)) {
            std::fprintf(stderr, "megastomp: cannot record %s: %s\n", path_.c_str(), error.c_str());
            failed_ = true;
            return false;
        }
    }
    const std::uint8_t* pixels = rgba.data();
    // A 541x961 window gives a 540x960 video, so every frame comes through here: each row copies
    // 2160 of its 2164 bytes, and the last row is left out. Row by row is needed because the two
    // row lengths differ. If the window shrinks to 500x900, the 40 columns and 60 rows left over
    // stay zero, as the buffer is cleared for each frame.
    if (w != width_ || h != height_) {
        // A resized window: the frame is cut (or padded) to the video's size.
        cropped_.assign(static_cast<size_t>(width_) * height_ * 4, 0);
        const int cw = std::min(w, width_), ch = std::min(h, height_);
        for (int r = 0; r < ch; ++r)
            std::memcpy(cropped_.data() + static_cast<size_t>(r) * width_ * 4,
                        rgba.data() + static_cast<size_t>(r) * w * 4, static_cast<size_t>(cw) * 4);
        pixels = cropped_.data();
    }
    if (!encoder_->AddFrame(pixels)) {
        std::fprintf(stderr, "megastomp: recording %s failed: %s\n", path_.c_str(), encoder_->lastError().c_str());
        failed_ = true;
        return false;
    }
    ++frames_;
    // One line per second of video, not of real time: at 30 fps, frame 60 prints 2.0 s. fps_ must
    // not be 0, as it is a divisor here.
    if (!quiet_ && frames_ % fps_ == 0)
        std::printf("recording %s: %.1f s\n", path_.c_str(), static_cast<double>(frames_) / fps_), std::fflush(stdout);
    return true;
#else
    (void)rgba, (void)w, (void)h;
    return false;
#endif
}

// Frames still held by the reader are encoded before the last sound is taken, and the encoder is
// closed after both. A file that was opened is closed even after a failure, but the result stays
// false; a run in which no frame opened the encoder is false too.
bool Recording::Finish() {
    if (!reader_) return false;
    int w = 0, h = 0;
    while (!failed_ && reader_->TakeOldest(frame_, w, h)) Encode(frame_, w, h);
    TakeSound();
    reader_->Release();
    // Read after TakeSound, which can still set failed_.
    bool ok = !failed_;
#ifdef MEGASTOMP_HAS_RECORDER
    if (encoder_->isOpen())
        ok = encoder_->Close() && ok;
    else
        ok = false;
#endif
    if (ok)
        std::printf("recorded %s: %lld frames, %.2f s at %d fps%s\n", path_.c_str(), static_cast<long long>(frames_),
                    static_cast<double>(frames_) / fps_, fps_, sound_ ? ", with sound" : "");
    return ok;
}

}  // namespace app
