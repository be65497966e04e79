#pragma once
// --record-input FILE writes every pointer and key event the run applies, with its frame;
// --replay FILE feeds them back at the same frames. Both runs hash the same stream (the
// events and what the game made of them: its state, the monster's growth, the gems, the
// money) and the log keeps that hash every 60 frames, so a replay that goes its own way says
// at which frame.
#include <cstdint>
#include <string>

namespace app {

struct Options;

extern const char* const kInputReplayUsage;
bool ParseInputReplayOption(int argc, char** argv, int& i, Options& o, bool& handled, std::string& error);

class InputReplay {
public:
    // Before the seed is applied: a replay reads its log and takes the seed, frame time and level from it.
    static bool Prepare(Options& options, std::string& error);
    // Once the input layer is hooked into the frame: starts recording or feeding.
    static void Install();
    static bool Active();  // recording or replaying: the run goes on the fixed frame time
    static bool Replaying();
    static bool Finished();  // a replay has reached the frame its recording ended at
    // After the run: writes the log or prints the replay's summary. False on a failed write, a
    // divergence or a replay cut short.
    static bool Finish();
    static std::uint64_t eventHash();
};

}  // namespace app
