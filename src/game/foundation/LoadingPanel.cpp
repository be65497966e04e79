/*
 * Runs a timed progress bar over a background scene load. Start stores the channel and launches
 * the coroutine, which holds back scene activation until the bar is full. The bar follows elapsed
 * time, not the real progress of the load.
 */
#include "game/foundation/LoadingPanel.h"

#include <algorithm>
#include <cmath>

#include "game/foundation/GlobalDate.h"
#include "platform/core/Log.h"
#include "platform/loop/Time.h"
#include "platform/sdk/CoreManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {

namespace {
constexpr float kStart = 0.05f;
constexpr float kSeconds = 5.f;
}  // namespace

std::string LoadingPanel::Caption(float value) {
    // The clamp keeps the caption within 0 to 100, and the cast drops the fraction: 0.525 gives
    // 52%.
    int percent = static_cast<int>(std::clamp(value * 100.f, 0.f, 100.f));
    return "正在加载中......(" + std::to_string(percent) + "%)";
}

void LoadingPanel::Show(float value) {
    if (sliderBar) sliderBar->fillAmount = value;
    if (loadingText) loadingText->text = Caption(value);
}

void LoadingPanel::Start() {
    GlobalDate::channel = engine::CoreManager::Instance()->GetChannel();
    engine::Debug::Log("渠道：" + GlobalDate::channel);
    StartCoroutine(LoadYourAsyncScene());
}

engine::Routine LoadingPanel::LoadYourAsyncScene() {
    Show(kStart);
    async_AsyncMessage = engine::SceneManager::LoadSceneAsync(1);
    // Set right after the load is requested; otherwise the new scene could take over while the bar
    // is still filling.
    async_AsyncMessage->allowSceneActivation = false;
    co_await engine::WaitForSecondsRealtime(0.5);
    float elapsed = 0.f;
    while (elapsed < kSeconds) {
        // Rises linearly from 0.05: after 2.5 of the 5 seconds it is 0.05 + 0.95 * 0.5 = 0.525.
        float value = kStart + (1.f - kStart) * elapsed / kSeconds;
        Show(value);
        elapsed += engine::Time::deltaTime();
        if (value > 0.99f) break;
        co_await engine::NextFrame();
    }
    // Also when a long frame ran past the end before a value above 0.99 was shown: never stall.
    if (loadingText) loadingText->text = "正在加载中......(100%)";
    if (sliderBar) sliderBar->fillAmount = 1.f;
    async_AsyncMessage->allowSceneActivation = true;
}

}  // namespace game
