#pragma once
// Routines: resumable sequences written as C++20 coroutines, started and owned by a component.
//
//   Routine Boss::AttackSequence() {
//       co_await WaitForSeconds(interval);
//       ...
//   }
//   StartCoroutine(AttackSequence());
//
// Awaitables: WaitForSeconds (game time), WaitForSecondsRealtime, NextFrame, WaitForEndOfFrame,
// WaitForFixedUpdate, WaitUntil / WaitWhile (tested at once, then once per frame), another
// Routine (runs nested, the caller resumes when it ends) and a RoutineHandle (waits until a
// separately started routine ends). Routines stop when their component is disabled or
// destroyed. Coroutines take parameters by value and are never capturing lambdas.
//
// A compiler fault to know about: g++ 12 destroys twice every temporary that has a destructor
// and is written inside a co_await expression (an argument such as a std::string or a vector,
// a lambda capturing a shared_ptr). Build such values in a statement of their own first:
//   engine::Routine step = action->TriggerAsync(root, origin, target, extra);
//   co_await step;
// WaitUntil refuses predicates that are not trivially destructible for that reason.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/core/Object.h"

namespace engine {

struct RoutineChain;

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        std::coroutine_handle<> continuation;
        RoutineChain* chain = nullptr;
        std::exception_ptr exception;
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }
    };

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool valid() const { return static_cast<bool>(h_); }
    bool done() const { return !h_ || h_.done(); }
    Handle handle() const { return h_; }

    // Awaiting a routine runs it nested.
    bool await_ready() const noexcept { return !h_ || h_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent);
    void await_resume();

private:
    Handle h_;
};

// A weak handle on a started routine; awaiting it waits until that routine ends (or is stopped).
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool IsRunning() const;
    bool await_ready() const { return !IsRunning(); }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const {}
};

// ---- awaitables ----

struct WaitForSeconds {
    explicit WaitForSeconds(double s) : seconds(s) {}
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
    explicit WaitForSecondsRealtime(double s) : seconds(s) {}
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitForFixedUpdate {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitUntil {
    // The predicate must be trivially destructible (a lambda capturing `this`, pointers or
    // numbers): g++ 12 destroys temporaries written inside a co_await expression twice, which is
    // harmless only for objects without a destructor. Keep owning values (shared_ptr, strings)
    // in the routine's locals and capture a pointer to them.
    template <class F>
    explicit WaitUntil(F p) : predicate(std::move(p)) {
        static_assert(std::is_trivially_destructible_v<F>,
                      "WaitUntil: capture only pointers and numbers (see the note above)");
    }
    std::function<bool()> predicate;
    bool await_ready() const { return predicate(); }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

template <class F>
WaitUntil WaitWhile(F p) {
    return WaitUntil([p] { return !p(); });
}

// ---- the scheduler ----

class Routines {
public:
    // Starts a routine now (it runs to its first wait) and returns its handle. An owner of 0
    // means a free-standing routine that only ends by itself or by Stop.
    static RoutineHandle Start(Routine routine, ObjectId owner = 0);
    static void Stop(RoutineHandle handle);
    static void StopAllOwnedBy(ObjectId owner);
    static size_t RunningCount();
    static size_t CountOwnedBy(ObjectId owner);

    // Delayed calls in game time (they follow the time scale). A repeat interval > 0 repeats.
    static std::uint64_t Invoke(ObjectId owner, std::function<void()> fn, double delay, double repeat = 0,
                                const void* key = nullptr);
    static void CancelInvoke(ObjectId owner, const void* key = nullptr);
    static bool IsInvoking(ObjectId owner, const void* key = nullptr);

    // Loop side.
    static void ResumeFrameWaits();
    static void ResumeFixedWaits();
    static void ResumeEndOfFrameWaits();
    static void Reset();
};

}  // namespace engine
