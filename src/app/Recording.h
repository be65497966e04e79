#pragma once
// The --record recorder: each drawn frame is read back asynchronously (pixel-buffer objects) and
// encoded as H.264 into an MP4, with the sound the loopback mixer rendered for the same frame
// as an AAC track. A progress line reports the seconds recorded.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class AsyncScreenReader;
class VideoEncoder;
}  // namespace engine

namespace app {

class Recording {
public:
    Recording(std::string path, int fps, bool quiet);
    ~Recording();

    // Before the game starts (the window exists): the loopback mixer takes over the sound when
    // it can be opened. False when this build has no recorder.
    bool Prepare(std::string& error);
    // After each frame is drawn, before it is presented.
    bool CaptureFrame();
    // Writes the frames still in flight and closes the file; false when anything failed.
    bool Finish();

    std::int64_t frames() const { return frames_; }

private:
    bool Encode(const std::vector<std::uint8_t>& rgba, int width, int height);
    void TakeSound();

    std::string path_;
    int fps_;
    bool quiet_;
    bool sound_ = false, failed_ = false;
    int width_ = 0, height_ = 0;
    std::int64_t frames_ = 0;
    std::unique_ptr<engine::AsyncScreenReader> reader_;
    std::unique_ptr<engine::VideoEncoder> encoder_;
    std::vector<std::uint8_t> frame_, cropped_;
};

}  // namespace app
