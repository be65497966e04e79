/*
 * Schedules coroutines and delayed calls on the frame loop's thread. Start wraps a routine in a
 * chain and runs it to its first wait; each awaitable parks the chain with a wait kind and a due
 * value, and the three Resume...Waits passes resume the chains whose wait is over. A nested
 * routine shares its caller's chain, while awaiting a handle links two separate chains through the
 * waiters list. Finished chains stay listed until a pass compacts them, so code that walks the
 * list has to check `finished`.
 */
#include "platform/loop/Routine.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_map>

#include "platform/core/Log.h"
#include "platform/loop/Time.h"

namespace engine {

enum class WaitKind { Running, Seconds, Realtime, NextFrame, EndOfFrame, Fixed, Until, OtherRoutine };

// One started routine together with the routines nested in it. `top` owns the outermost frame;
// `leaf` is the innermost coroutine, the one to resume next.
struct RoutineChain {
    std::uint64_t id = 0;
    ObjectId owner = 0;
    Routine top;
    std::coroutine_handle<> leaf;
    WaitKind wait = WaitKind::Running;
    double due = 0;
    std::int64_t startFrame = 0;
    std::int64_t dueFrame = 0;
    std::int64_t dueFixed = 0;
    std::function<bool()> predicate;
    bool executing = false;
    bool stopRequested = false;
    bool finished = false;
    std::vector<std::uint64_t> waiters;
};

namespace {
// Absorbs rounding in summed times: ten steps of 0.1 add up to just under 1.0, and a wait due at
// 1.0 should still end on that step.
constexpr double kTimeEpsilon = 1e-9;

struct Invocation {
    std::uint64_t id;
    ObjectId owner;
    std::function<void()> fn;
    double due;
    double repeat;
    const void* key;
    std::int64_t startFrame;
};

struct Scheduler {
    std::vector<std::unique_ptr<RoutineChain>> chains;  // in start order
    std::unordered_map<std::uint64_t, RoutineChain*> byId;
    std::uint64_t nextId = 1;
    std::vector<Invocation> invocations;
    std::uint64_t nextInvokeId = 1;
    bool inEndOfFrame = false;
    std::vector<std::uint64_t> scratch;
};

// Outlives every static: objects kept alive until the world's own destruction at exit stop their
// routines through it.
Scheduler& S() {
    static Scheduler* s = new Scheduler;
    return *s;
}

RoutineChain* Find(std::uint64_t id) {
    auto it = S().byId.find(id);
    return it == S().byId.end() ? nullptr : it->second;
}

RoutineChain* ChainOf(Routine::Handle h) {
    RoutineChain* c = h.promise().chain;
    if (!c) throw std::logic_error("a routine awaited something without being started by StartCoroutine");
    return c;
}

void Resume(RoutineChain* c);

// The list is moved out first because a resumed waiter runs at once and may touch the chains
// again. Waiters are kept as ids, so one that has gone in the meantime is simply not found.
void WakeWaiters(RoutineChain* c) {
    auto waiters = std::move(c->waiters);
    c->waiters.clear();
    for (std::uint64_t w : waiters) {
        RoutineChain* wc = Find(w);
        if (wc && !wc->finished && wc->wait == WaitKind::OtherRoutine) Resume(wc);
    }
}

// Marks the chain finished before destroying its frames, so destructors of the routine's locals
// that call Stop or IsRunning already see it as ended. Waiters wake just as they do after a normal
// end.
void Kill(RoutineChain* c) {
    if (c->finished) return;
    c->finished = true;
    c->wait = WaitKind::Running;
    Routine dying = std::move(c->top);  // destroys the frames (and nested ones) here
    dying = Routine();
    WakeWaiters(c);
}

void Finish(RoutineChain* c) {
    // The exception lives in the promise, inside the frame, so it has to be copied out before
    // `top` is cleared.
    std::exception_ptr ex = c->top.handle() ? c->top.handle().promise().exception : nullptr;
    c->finished = true;
    c->top = Routine();
    if (ex) {
        try {
            std::rethrow_exception(ex);
        } catch (const std::exception& e) {
            Debug::LogException(std::string(e.what()) + " (in a routine)");
        } catch (...) {
            Debug::LogException("unknown exception (in a routine)");
        }
    }
    WakeWaiters(c);
}

// Runs the chain until some coroutine in it waits or the outermost one ends. `executing` blocks
// re-entry and makes Stop leave only a request, since a coroutine's frame must not be destroyed
// while it runs; the request is honoured here once control is back.
void Resume(RoutineChain* c) {
    if (c->finished || c->executing) return;
    c->wait = WaitKind::Running;
    c->predicate = nullptr;
    c->executing = true;
    c->leaf.resume();
    c->executing = false;
    if (c->top.done())
        Finish(c);
    else if (c->stopRequested)
        Kill(c);
}

void Compact() {
    auto& s = S();
    if (std::none_of(s.chains.begin(), s.chains.end(), [](auto& c) { return c->finished; })) return;
    // The index entries go first, while the chains they point to still exist.
    for (auto& c : s.chains)
        if (c->finished) s.byId.erase(c->id);
    std::erase_if(s.chains, [](auto& c) { return c->finished; });
}

// Works on a snapshot of ids, because resumed routines may start or stop others. Each id is looked
// up again before use, and a chain started during the pass waits for a later one. A condition that
// throws a std::exception ends its routine.
template <class Pred>
void ResumeWhere(Pred ready) {
    auto& s = S();
    std::vector<std::uint64_t> ids;
    ids.swap(s.scratch);
    ids.clear();
    for (auto& c : s.chains)
        if (!c->finished && c->wait != WaitKind::Running && c->wait != WaitKind::OtherRoutine) ids.push_back(c->id);
    for (std::uint64_t id : ids) {
        RoutineChain* c = Find(id);
        if (!c || c->finished || c->executing) continue;
        bool go = false;
        try {
            go = ready(*c);
        } catch (const std::exception& e) {
            Debug::LogException(std::string(e.what()) + " (in a routine's wait condition)");
            Kill(c);
            continue;
        }
        if (go) Resume(c);
    }
    ids.swap(s.scratch);
    Compact();
}
}  // namespace

// ---- Routine ----

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (h_) h_.destroy();
        h_ = o.h_;
        o.h_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (h_) h_.destroy();
}

// Joins the child to the parent's chain and makes it the leaf. Returning its handle starts it
// immediately, as routines are created suspended.
std::coroutine_handle<> Routine::await_suspend(Handle parent) {
    RoutineChain* c = ChainOf(parent);
    h_.promise().chain = c;
    h_.promise().continuation = parent;
    c->leaf = h_;
    return h_;
}

// Rethrows the child's exception at the parent's co_await, where the parent can catch it; if no
// caller does, it reaches the top promise and Finish logs it.
void Routine::await_resume() {
    if (h_ && h_.promise().exception) std::rethrow_exception(h_.promise().exception);
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    auto cont = h.promise().continuation;
    if (cont) {
        // The parent becomes the leaf again before it continues. The outermost routine has no
        // continuation, so control returns to Resume, which finds it done.
        h.promise().chain->leaf = cont;
        return cont;
    }
    return std::noop_coroutine();
}

// ---- awaitables ----

namespace {
RoutineChain* Park(Routine::Handle h, WaitKind kind) {
    RoutineChain* c = ChainOf(h);
    c->leaf = h;
    c->wait = kind;
    c->startFrame = Time::frameCount();
    return c;
}
}  // namespace

void WaitForSeconds::await_suspend(Routine::Handle h) const {
    Park(h, WaitKind::Seconds)->due = Time::time() + seconds;
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
    Park(h, WaitKind::Realtime)->due = Time::unscaledTime() + seconds;
}

void NextFrame::await_suspend(Routine::Handle h) const { Park(h, WaitKind::NextFrame); }

void WaitForEndOfFrame::await_suspend(Routine::Handle h) const {
    // Parked during frame 7's Update, it is due in frame 7; parked from within the end-of-frame
    // pass, it is due in frame 8, so a loop on this wait runs once per frame.
    Park(h, WaitKind::EndOfFrame)->dueFrame = Time::frameCount() + (S().inEndOfFrame ? 1 : 0);
}

void WaitForFixedUpdate::await_suspend(Routine::Handle h) const {
    Park(h, WaitKind::Fixed)->dueFixed = Time::fixedStepCount() + 1;
}

void WaitUntil::await_suspend(Routine::Handle h) const { Park(h, WaitKind::Until)->predicate = predicate; }

bool RoutineHandle::IsRunning() const {
    RoutineChain* c = Find(id);
    return c && !c->finished;
}

void RoutineHandle::await_suspend(Routine::Handle h) const {
    RoutineChain* c = Park(h, WaitKind::OtherRoutine);
    // await_ready has just seen the other routine running, so it is found here.
    if (RoutineChain* other = Find(id)) other->waiters.push_back(c->id);
}

// ---- scheduler ----

RoutineHandle Routines::Start(Routine routine, ObjectId owner) {
    if (!routine.valid() || routine.done()) return {};
    auto& s = S();
    auto chain = std::make_unique<RoutineChain>();
    RoutineChain* c = chain.get();
    c->id = s.nextId++;
    c->owner = owner;
    c->top = std::move(routine);
    c->top.handle().promise().chain = c;
    c->leaf = c->top.handle();
    s.byId[c->id] = c;
    s.chains.push_back(std::move(chain));
    // Copied before Resume, so that nothing is read from the chain after the routine has run. The
    // routine may already have ended by then, in which case the handle reports not running.
    std::uint64_t id = c->id;
    Resume(c);
    return RoutineHandle{id};
}

void Routines::Stop(RoutineHandle handle) {
    RoutineChain* c = Find(handle.id);
    if (!c || c->finished) return;
    if (c->executing)
        c->stopRequested = true;
    else
        Kill(c);
}

void Routines::StopAllOwnedBy(ObjectId owner) {
    // Owner 0 marks free-standing routines, which are not stopped as a group.
    if (!owner) return;
    std::vector<std::uint64_t> ids;
    for (auto& c : S().chains)
        if (c->owner == owner && !c->finished) ids.push_back(c->id);
    for (std::uint64_t id : ids) Stop(RoutineHandle{id});
}

size_t Routines::RunningCount() {
    size_t n = 0;
    for (auto& c : S().chains) n += c->finished ? 0 : 1;
    return n;
}

size_t Routines::CountOwnedBy(ObjectId owner) {
    size_t n = 0;
    for (auto& c : S().chains) n += (!c->finished && c->owner == owner) ? 1 : 0;
    return n;
}

std::uint64_t Routines::Invoke(ObjectId owner, std::function<void()> fn, double delay, double repeat, const void* key) {
    auto& s = S();
    std::uint64_t id = s.nextInvokeId++;
    // The start frame keeps even a call with zero delay from running in the frame that made it.
    s.invocations.push_back({id, owner, std::move(fn), Time::time() + delay, repeat, key, Time::frameCount()});
    return id;
}

void Routines::CancelInvoke(ObjectId owner, const void* key) {
    // A null key matches every delayed call of the owner.
    std::erase_if(S().invocations, [&](const Invocation& i) { return i.owner == owner && (!key || i.key == key); });
}

bool Routines::IsInvoking(ObjectId owner, const void* key) {
    return std::any_of(S().invocations.begin(), S().invocations.end(),
                       [&](const Invocation& i) { return i.owner == owner && (!key || i.key == key); });
}

void Routines::ResumeFrameWaits() {
    const std::int64_t frame = Time::frameCount();
    const double now = Time::time();
    const double real = Time::unscaledTime();
    ResumeWhere([&](RoutineChain& c) {
        // A wait lasts at least until the next frame: WaitForSeconds(0) begun in frame 5 resumes
        // in frame 6.
        if (frame <= c.startFrame) return false;
        switch (c.wait) {
            case WaitKind::Seconds: return now + kTimeEpsilon >= c.due;
            case WaitKind::Realtime: return real + kTimeEpsilon >= c.due;
            case WaitKind::NextFrame: return true;
            case WaitKind::Until: return c.predicate && c.predicate();
            default: return false;
        }
    });
    // Delayed calls.
    auto& s = S();
    // Ids again, since a call may add or cancel others and so move or erase entries.
    std::vector<std::uint64_t> due;
    for (auto& i : s.invocations)
        if (frame > i.startFrame && now + kTimeEpsilon >= i.due) due.push_back(i.id);
    for (std::uint64_t id : due) {
        auto it = std::find_if(s.invocations.begin(), s.invocations.end(), [id](auto& i) { return i.id == id; });
        if (it == s.invocations.end()) continue;
        if (it->owner && !ObjectRegistry::Lookup(it->owner)) {
            s.invocations.erase(it);
            continue;
        }
        // Copied, and the entry updated or erased before the call, because the function may cancel
        // itself or grow the list.
        std::function<void()> fn = it->fn;
        if (it->repeat > 0)
            it->due += it->repeat;
        else
            s.invocations.erase(it);
        try {
            fn();
        } catch (const std::exception& e) {
            Debug::LogException(std::string(e.what()) + " (in a delayed call)");
        }
    }
}

void Routines::ResumeFixedWaits() {
    const std::int64_t step = Time::fixedStepCount();
    ResumeWhere([&](RoutineChain& c) { return c.wait == WaitKind::Fixed && step >= c.dueFixed; });
}

void Routines::ResumeEndOfFrameWaits() {
    const std::int64_t frame = Time::frameCount();
    S().inEndOfFrame = true;
    ResumeWhere([&](RoutineChain& c) { return c.wait == WaitKind::EndOfFrame && frame >= c.dueFrame; });
    S().inEndOfFrame = false;
}

void Routines::Reset() {
    auto& s = S();
    // The registry is emptied before the frames are destroyed, so destructors that stop routines
    // find nothing, and no waiter is woken. nextId keeps counting, so an old handle cannot match a
    // routine started later.
    auto chains = std::move(s.chains);
    s.chains.clear();
    s.byId.clear();
    for (auto& c : chains) c->finished = true;
    chains.clear();
    s.invocations.clear();
}

}  // namespace engine
