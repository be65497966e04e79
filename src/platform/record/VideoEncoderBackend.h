#pragma once
// What the recorder's module (libmegastomp_video, the only part of the game that links
// FFmpeg) implements. The game loads the module on the first recording, so a start that does
// not record maps none of FFmpeg's hundred-odd libraries (about 20 MB resident, and their
// relocations at every start).
#include <cstdint>
#include <string>

#include "platform/record/VideoEncoder.h"

namespace engine {

class VideoEncoderBackend {
public:
    virtual ~VideoEncoderBackend() = default;
    virtual bool Open(const std::string& path, const VideoEncoderSettings& settings, std::string& error) = 0;
    virtual bool AddFrame(const std::uint8_t* rgba) = 0;
    virtual bool AddAudio(const float* samples, size_t count) = 0;
    virtual bool Close() = 0;
    virtual bool isOpen() const = 0;
    virtual std::int64_t framesWritten() const = 0;
    virtual const std::string& lastError() const = 0;
};

}  // namespace engine

// The module's one entry point: a new encoder the caller owns.
extern "C" engine::VideoEncoderBackend* MegastompMakeVideoEncoder();
