/*
 * Holds the one shared channel bridge and carries ad results from whichever thread posts them to
 * the frame loop. Posting just queues the text under a lock; the hook on the input phase later
 * drains the queue into ADManager and then polls it. The first request for a bridge creates the
 * desktop simulation if the host installed none.
 */
#include "platform/sdk/ChannelSdk.h"

#include <deque>
#include <mutex>

#include "platform/core/Log.h"
#include "platform/loop/Engine.h"
#include "platform/loop/Time.h"
#include "platform/sdk/ADManager.h"
#include "platform/sdk/DesktopChannelBridge.h"

namespace engine {
namespace {
// After the input poll, so a result lands before the game's updates of the same frame.
constexpr int kPumpOrder = 100;

struct ChannelState {
    std::shared_ptr<IChannelBridge> bridge;
    // Guards the mailbox alone; `bridge` and `hooked` are accessed without it, so code that
    // touches them must not rely on this lock.
    std::mutex mailboxLock;
    std::deque<std::string> mailbox;
    bool hooked = false;
};
ChannelState& SharedChannelState() {
    static ChannelState s;
    return s;
}
}  // namespace

IChannelBridge& ChannelSdk::Bridge() {
    ChannelState& s = SharedChannelState();
    if (!s.bridge) {
        s.bridge = DesktopChannelBridge::FromDataFolder();
        Debug::LogFormat("Channel SDK: desktop simulation of channel \"{0}\"", s.bridge->getChannel());
    }
    EnsureHooked();
    return *s.bridge;
}

void ChannelSdk::Install(std::shared_ptr<IChannelBridge> bridge) {
    SharedChannelState().bridge = std::move(bridge);
    EnsureHooked();
}

DesktopChannelBridge* ChannelSdk::Desktop() { return dynamic_cast<DesktopChannelBridge*>(&Bridge()); }

bool ChannelSdk::HasBridge() { return SharedChannelState().bridge != nullptr; }

void ChannelSdk::PostAdResult(std::string text) {
    ChannelState& s = SharedChannelState();
    std::lock_guard<std::mutex> lock(s.mailboxLock);
    s.mailbox.push_back(std::move(text));
}

size_t ChannelSdk::PendingMessages() {
    ChannelState& s = SharedChannelState();
    std::lock_guard<std::mutex> lock(s.mailboxLock);
    return s.mailbox.size();
}

void ChannelSdk::Pump() {
    ChannelState& s = SharedChannelState();
    // The bridge goes first, so a result it posts here is delivered within the same Pump.
    if (s.bridge) s.bridge->Pump();
    std::deque<std::string> messages;
    {
        std::lock_guard<std::mutex> lock(s.mailboxLock);
        // Swapping empties the queue in one step and frees the lock before the handlers run. A
        // handler may therefore post again without deadlock, and its message waits for the next
        // Pump.
        messages.swap(s.mailbox);
    }
    ADManager* ads = ADManager::Instance();
    for (const std::string& text : messages) ads->OnAdResult(text);
    ads->Poll(Time::unscaledTime());
}

void ChannelSdk::EnsureHooked() {
    ChannelState& s = SharedChannelState();
    if (s.hooked) return;
    s.hooked = true;
    Engine::Get().AddHook(
        FramePhase::InputPoll, kPumpOrder, [](float) { ChannelSdk::Pump(); }, "ChannelSdk");
    Engine::Get().AddResetHandler([] {
        ChannelState& st = SharedChannelState();
        {
            std::lock_guard<std::mutex> lock(st.mailboxLock);
            st.mailbox.clear();
        }
        ADManager::Instance()->Reset();
        if (st.bridge) st.bridge->Reset();
    });
}

}  // namespace engine
