#pragma once
// Reads the game viewport back without stalling the frame: each request copies the frame just
// drawn into one of a ring of pixel-buffer objects, and the pixels are taken a few frames later,
// when the GPU has long finished with them. Frames come out in request order.
#include <cstdint>
#include <vector>

namespace engine {

class AsyncScreenReader {
public:
    explicit AsyncScreenReader(int ringSize = 3);
    ~AsyncScreenReader();
    AsyncScreenReader(const AsyncScreenReader&) = delete;
    AsyncScreenReader& operator=(const AsyncScreenReader&) = delete;

    // Starts reading the frame just drawn (call before presenting). When the ring is full, the
    // oldest frame is taken first into `ready` (true returned then) to make room.
    bool Request(std::vector<std::uint8_t>& ready, int& width, int& height);
    // Takes the oldest pending frame (RGBA, top row first); false when none is pending.
    bool TakeOldest(std::vector<std::uint8_t>& rgba, int& width, int& height);
    int pending() const { return count_; }
    // Releases the buffers (needs the GL context).
    void Release();

private:
    struct Slot {
        unsigned buffer = 0;
        int width = 0, height = 0;
    };
    std::vector<Slot> slots_;
    int head_ = 0, count_ = 0;
};

}  // namespace engine
