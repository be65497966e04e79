#pragma once
// Writes an MP4 file: H.264 video from RGBA frames (top row first) and, when asked for, AAC
// sound from mono float samples. FFmpeg's libraries do the work; nothing of them shows here.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct VideoEncoderSettings {
    int width = 540, height = 960;  // even numbers (4:2:0 chroma)
    int fps = 30;
    int audioSampleRate = 0;  // 0: no sound track
    int crf = 20;             // H.264 quality (lower is better, 18..28 is sensible)
};

class VideoEncoder {
public:
    VideoEncoder();
    ~VideoEncoder();
    VideoEncoder(const VideoEncoder&) = delete;
    VideoEncoder& operator=(const VideoEncoder&) = delete;

    // Whether this build can record at all (FFmpeg was found when it was built).
    static bool available();

    // False (with the reason) when the file or an encoder cannot be opened.
    bool Open(const std::string& path, const VideoEncoderSettings& settings, std::string& error);
    // One frame of width x height RGBA pixels, top row first. False once writing failed.
    bool AddFrame(const std::uint8_t* rgba);
    // Mono samples in -1..1 at the sound track's rate; ignored without one.
    bool AddAudio(const float* samples, size_t count);
    // Flushes the encoders and finishes the file. False when anything failed on the way.
    bool Close();

    bool isOpen() const;
    std::int64_t framesWritten() const;
    const std::string& lastError() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
