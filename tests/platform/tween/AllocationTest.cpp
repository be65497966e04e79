// Running tweens must not allocate: the tween phase is bracketed by two hooks that read a
// global allocation counter.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "platform/loop/Engine.h"
#include "TweenFixture.h"

namespace {
// Counts calls, not bytes, and is not lowered by delete. The difference of two readings is
// therefore the number of allocations between them, even if the memory was freed again.
long long g_allocations = 0;
}

void* operator new(std::size_t size) {
    ++g_allocations;
    // malloc(0) may return null, which would look like a failure, so an empty request asks for one
    // byte.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// Forwards to the counting form, so an array allocation counts once.
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    ++g_allocations;
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

using namespace engine;
using TweenAllocations = tween_test::TweenFixture;

TEST_F(TweenAllocations, TenThousandRunningTweensAllocateNothingPerFrame) {
    std::vector<GameObject*> objects;
    for (int i = 0; i < 10000; ++i) {
        GameObject* g = GameObject::Create("T" + std::to_string(i));
        // Endless loops keep each tween running through the measurement.
        DOMove(g->transform(), Vector3(i, 1, 0), 1.f + i % 7).SetLoops(-1, LoopType::Yoyo);
        objects.push_back(g);
    }
    float value = 0;
    Tween::To([&] { return value; }, [&](float v) { value = v; }, 1.f, 0.5f).SetLoops(-1);
    DOTween::Sequence().Append(DOScale(t, 2.f, 0.5f)).AppendCallback([] {}).SetLoops(-1, LoopType::Yoyo);
    long long before = 0, inside = 0;
    // This hook has to run before the tweens and the next one after them; the orders -1000 and
    // 1000 put the tween work in between.
    int open = Engine::Get().AddHook(FramePhase::Tweens, -1000, [&](float) { before = g_allocations; });
    int close = Engine::Get().AddHook(FramePhase::Tweens, 1000, [&](float) { inside += g_allocations - before; });
    Step(5);  // start-up frames
    inside = 0;
    Step(60);
    Engine::Get().RemoveHook(open);
    Engine::Get().RemoveHook(close);
    EXPECT_EQ(inside, 0);
    // 10000 moves, the generic tween and the sequence make 10002; the scale nested in the sequence
    // is not counted separately.
    EXPECT_EQ(DOTween::TotalPlayingTweens(), 10002);
}
