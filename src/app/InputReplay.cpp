/*
 * Records the input a run applies, or plays such a log back and checks that the game answers in
 * the same way. Prepare fills the shared state behind R(), and Install attaches the callbacks:
 * FeedDue queues recorded events, OnApplied hashes each event as it is applied, and AfterFrame
 * adds game state and writes or compares checks. Finish must come last, as it closes the log or
 * gives the verdict. Recording and replay run the same hashing code, which is what makes their
 * hashes comparable.
 */
#include "app/InputReplay.h"

#include <fmt/format.h>

#include <cstdio>
#include <cstring>
#include <optional>

#include "app/Options.h"
#include "app/DataBankValue.h"
#include "game/foundation/ScriptableData.h"
#include "game/level/GameManager.h"
#include "platform/core/Assets.h"
#include "platform/input/Input.h"
#include "platform/input/InputLog.h"
#include "platform/loop/Engine.h"
#include "platform/loop/Time.h"

namespace app {
namespace {
using engine::InputLog;
using engine::InputLogEntry;
using Kind = InputLogEntry::Kind;

// Recording and replay must use the same interval. FeedDue halts at a Check until AfterFrame steps
// over it, so replaying a log with checks at frame 60 under an interval of 50 would hold back the
// events after it until frame 100 and then skip those already past.
constexpr std::int64_t kCheckEvery = 60;  // frames between the hashes kept in the log
constexpr std::uint64_t kFnvBasis = 1469598103934665603ull;

struct ReplayState {
    std::string recordPath, replayPath;
    InputLog log;  // what is being written, or what is being played back
    std::uint64_t hash = kFnvBasis;
    // Moves only forward and is shared by FeedDue, which stops at a check, and AfterFrame, which
    // consumes it.
    size_t next = 0;             // replay: the next entry to feed or compare
    std::int64_t endFrame = -1;  // replay: the recorded end
    std::optional<std::int64_t> divergedAt;
    std::uint64_t expectedAtDivergence = 0, gotAtDivergence = 0;
    long long events = 0;
    // No real state is expected to be -1, so the first state seen enters the hash. The zeros below
    // equal the fallbacks in AfterFrame, so absent values add nothing.
    int lastState = -1;
    float lastGrowth = 0;
    int lastGems = 0, lastMoney = 0;
};

ReplayState& R() {
    static ReplayState r;
    return r;
}

// FNV-1a over the bytes of each word: the same on every compiler and standard library.
void MixIntoHash(std::uint64_t v) {
    // Takes the lowest byte first by shifting, so the machine's byte order does not matter. The
    // unsigned multiplication wraps by definition.
    for (int i = 0; i < 8; ++i) {
        R().hash ^= (v >> (i * 8)) & 0xff;
        R().hash *= 1099511628211ull;
    }
}

// Hashes the exact bit pattern, so even the smallest difference in a float shows. The 64-bit
// result lets callers shift it by 32 to pack two values into one word.
std::uint64_t Bits(float f) {
    std::uint32_t b;
    std::memcpy(&b, &f, sizeof b);
    return b;
}

Kind KindOf(engine::Input::AppliedEvent::Kind k) {
    using A = engine::Input::AppliedEvent::Kind;
    switch (k) {
        case A::Down: return Kind::Down;
        case A::Move: return Kind::Move;
        case A::Up: return Kind::Up;
        case A::KeyDown: return Kind::KeyDown;
        case A::KeyUp: return Kind::KeyUp;
    }
    return Kind::Down;
}

// Called when an event is applied, not when it is queued, so live, scripted and replayed input are
// hashed at the same point. Only a recording appends to the log; a replay must leave the entries
// it is reading alone.
void OnApplied(const engine::Input::AppliedEvent& e) {
    ReplayState& r = R();
    const std::int64_t frame = engine::Time::frameCount();
    ++r.events;
    MixIntoHash(0xE0 + static_cast<std::uint64_t>(KindOf(e.kind)));
    MixIntoHash(static_cast<std::uint64_t>(frame));
    MixIntoHash(Bits(e.position.x) | (Bits(e.position.y) << 32));
    MixIntoHash(static_cast<std::uint64_t>(e.key));
    if (!r.recordPath.empty()) r.log.entries.push_back({KindOf(e.kind), frame, e.position, e.key, 0});
}

// Replay: this frame's recorded events join the input queue before it is applied.
void FeedDue() {
    ReplayState& r = R();
    const std::int64_t frame = engine::Time::frameCount();
    while (r.next < r.log.entries.size()) {
        const InputLogEntry& e = r.log.entries[r.next];
        // Entries are in the order they were written, so the first future one ends the search. A
        // frame's events come before its check: at frame 60 they are fed here, and the Check for
        // 60 waits for AfterFrame.
        if (e.frame > frame || e.kind == Kind::Check || e.kind == Kind::End) break;
        ++r.next;
        if (e.frame < frame) continue;  // a frame the run never polled: nothing to feed it to
        switch (e.kind) {
            case Kind::Down: engine::Input::FeedPointerDown(e.position); break;
            case Kind::Move: engine::Input::FeedPointerMove(e.position); break;
            case Kind::Up: engine::Input::FeedPointerUp(e.position); break;
            case Kind::KeyDown: engine::Input::FeedKey(e.key, true); break;
            case Kind::KeyUp: engine::Input::FeedKey(e.key, false); break;
            default: break;
        }
    }
}

// End of every frame: what the game made of the input joins the hash; every 60 frames the hash
// is written down (recording) or compared (replay).
void AfterFrame() {
    ReplayState& r = R();
    const std::int64_t frame = engine::Time::frameCount();
    if (game::GameManager* gm = game::GameManager::instance()) {
        const int state = static_cast<int>(gm->gameState);
        // The frame is part of the word, so the same change one frame later gives another hash.
        // State 5 at frame 120 gives 0x780557: the tag 0x57, then 0x05, then 0x78. The state must
        // fit in 8 bits to stay clear of the frame.
        if (state != r.lastState)
            MixIntoHash(0x57 | (static_cast<std::uint64_t>(state) << 8) | (static_cast<std::uint64_t>(frame) << 16));
        r.lastState = state;
    }
    const float growth = ReadValue<float>("PlayerToxicWasteAmount", 0.f);
    const int gems = ReadValue<int>("CollectedGems", 0), money = ReadValue<int>("Total Money", 0);
    if (growth != r.lastGrowth || gems != r.lastGems || money != r.lastMoney) {
        MixIntoHash(0x6A);
        MixIntoHash(Bits(growth) | (static_cast<std::uint64_t>(static_cast<std::uint32_t>(gems)) << 32));
        // Going through 32 unsigned bits keeps a negative amount from filling the upper half: -1
        // becomes 0xffffffff.
        MixIntoHash(static_cast<std::uint64_t>(static_cast<std::uint32_t>(money)));
        r.lastGrowth = growth;
        r.lastGems = gems;
        r.lastMoney = money;
    }
    if (frame % kCheckEvery != 0) return;
    if (!r.recordPath.empty()) {
        r.log.entries.push_back({Kind::Check, frame, engine::Vector2(0), engine::KeyCode::None, r.hash});
        return;
    }
    // Skip checks of frames already past (none in a sound log), then compare this frame's.
    while (r.next < r.log.entries.size() && r.log.entries[r.next].frame < frame) ++r.next;
    if (r.next < r.log.entries.size() && r.log.entries[r.next].kind == Kind::Check &&
        r.log.entries[r.next].frame == frame) {
        const std::uint64_t expected = r.log.entries[r.next++].hash;
        // The hash is cumulative, so once it differs later checks can be expected to differ too;
        // only the first is kept and printed.
        if (expected != r.hash && !r.divergedAt) {
            r.divergedAt = frame;
            r.expectedAtDivergence = expected;
            r.gotAtDivergence = r.hash;
            std::printf("replay: diverged at frame %lld (recorded hash %016llx, replayed %016llx)\n",
                        static_cast<long long>(frame), static_cast<unsigned long long>(expected),
                        static_cast<unsigned long long>(r.hash));
            std::fflush(stdout);
        }
    }
}
}  // namespace

const char* const kInputReplayUsage =
    R"(input logs:
  --record-input FILE      write every pointer and key event with its frame (and the event hash every 60 frames);
                           the run goes on the fixed frame time (a window stays paced)
  --replay FILE            play a log back at the same frames (seed, frame time and level come from the log;
                           use a fresh data folder and the recording's other flags); prints the event hash and
                           the first frame whose hash differs, and exits 1 when it does
)";

bool ParseInputReplayOption(int argc, char** argv, int& i, Options& o, bool& handled, std::string& error) {
    const std::string a = argv[i];
    handled = a == "--record-input" || a == "--replay";
    if (!handled) return true;
    // An empty name is refused because Active and Replaying take an empty path to mean the option
    // is off.
    if (i + 1 >= argc || argv[i + 1][0] == '\0') {
        error = a + " needs a file";
        return false;
    }
    (a == "--record-input" ? o.recordInput : o.replayInput) = argv[++i];
    return true;
}

bool InputReplay::Prepare(Options& o, std::string& error) {
    ReplayState& r = R();
    r = ReplayState{};
    r.recordPath = o.recordInput;
    r.replayPath = o.replayInput;
    if (!r.recordPath.empty() && !r.replayPath.empty()) {
        error = "--record-input and --replay cannot be used together";
        return false;
    }
    if (!r.replayPath.empty() && o.autoplay) {
        error = "--replay plays the recorded input: it cannot be used with --autoplay";
        return false;
    }
    if (!r.recordPath.empty()) {
        r.log.seed = o.seed;
        r.log.frameTime = o.frameTime;
        r.log.level = o.level;
        return true;
    }
    if (r.replayPath.empty()) return true;
    std::string text;
    if (!engine::FileSystem::ReadText(r.replayPath, text)) {
        error = "--replay: cannot read " + r.replayPath;
        return false;
    }
    if (!engine::ParseInputLog(text, r.log, error)) {
        error = "--replay: " + r.replayPath + ": " + error;
        return false;
    }
    r.endFrame = r.log.entries.back().frame;
    o.seed = r.log.seed;
    o.frameTime = r.log.frameTime;
    o.level = r.log.level;
    // Being non-negative, this also keeps RunHeadless from applying its default of 600 frames.
    o.frames = 1'000'000'000;  // the replay ends at its recorded end frame
    // The log already holds the taps the recorded run applied; scripting them again would double
    // them.
    o.tapsAt.clear();
    return true;
}

void InputReplay::Install() {
    if (!Active()) return;
    engine::Input::SetEventObserver(OnApplied);
    if (Replaying()) engine::Input::SetEventSource(FeedDue);
    engine::Engine::Get().AddHook(
        engine::FramePhase::EndOfFrame, 1000, [](float) { AfterFrame(); }, "input log");
}

bool InputReplay::Active() { return !R().recordPath.empty() || !R().replayPath.empty(); }
bool InputReplay::Replaying() { return !R().replayPath.empty(); }
bool InputReplay::Finished() { return Replaying() && engine::Time::frameCount() >= R().endFrame; }
std::uint64_t InputReplay::eventHash() { return R().hash; }

bool InputReplay::Finish() {
    ReplayState& r = R();
    if (!Active()) return true;
    engine::Input::SetEventObserver(nullptr);
    engine::Input::SetEventSource(nullptr);
    const std::int64_t frame = engine::Time::frameCount();
    if (!r.recordPath.empty()) {
        // Must be the last entry, because Prepare and the replay branch below read the end frame
        // and final hash from the back of the log.
        r.log.entries.push_back({Kind::End, frame, engine::Vector2(0), engine::KeyCode::None, r.hash});
        std::string text = engine::FormatInputLogHeader(r.log);
        for (const InputLogEntry& e : r.log.entries) text += engine::FormatInputLogEntry(e);
        if (!engine::FileSystem::WriteText(r.recordPath, text)) {
            std::fprintf(stderr, "megastomp: cannot write the input log to %s\n", r.recordPath.c_str());
            return false;
        }
        std::printf("input log: %lld events over %lld frames, event hash %016llx, written to %s\n", r.events,
                    static_cast<long long>(frame), static_cast<unsigned long long>(r.hash), r.recordPath.c_str());
        return true;
    }
    // The final hash covers the frames after the last check: in a run ending at frame 130, a
    // difference in frames 121 to 130 shows only here. A replay stopped early is never the same,
    // even if no check failed.
    const std::uint64_t recorded = r.log.entries.back().hash;
    const bool complete = frame >= r.endFrame;
    const bool same = complete && !r.divergedAt && recorded == r.hash;
    std::string verdict = same           ? "the same as recorded"
                          : r.divergedAt ? fmt::format("diverged at frame {0}", *r.divergedAt)
                          : !complete    ? fmt::format("stopped at frame {0} of {1}", frame, r.endFrame)
                                         : fmt::format("diverged after the last check (recorded {0:016x})", recorded);
    std::printf("replay: %lld events over %lld frames, event hash %016llx, %s\n", r.events,
                static_cast<long long>(frame), static_cast<unsigned long long>(r.hash), verdict.c_str());
    return same;
}

}  // namespace app
