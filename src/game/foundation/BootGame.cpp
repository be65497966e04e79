/*
 * Sets up analytics and the frame rate, then takes the player from the boot scene to the next one
 * while a shared progress value rises. Start does the one-off setup and hands over to the
 * LoadYourAsyncScene coroutine, which fills the first half of the progress from the boot steps and
 * the second half from the scene load. Progress and SetProgress tolerate a missing progress asset,
 * so the sequence also runs without one.
 */
#include "game/foundation/BootGame.h"

#include <ctime>

#include "game/foundation/GlobalDate.h"
#include "platform/core/Log.h"
#include "platform/loop/Application.h"
#include "platform/sdk/AnalyticsSdk.h"
#include "platform/sdk/CoreManager.h"
#include "platform/sdk/TjManager.h"
#include "platform/tween/Tween.h"

namespace game {

using engine::Debug;
using engine::Routine;

namespace {
std::string FormatTime(std::chrono::system_clock::time_point t) {
    std::time_t tt = std::chrono::system_clock::to_time_t(t);
    std::tm tm{};
    localtime_r(&tt, &tm);
    char buf[64];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
    return buf;
}
}  // namespace

void BootGame::InstallExceptionTracking() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    Debug::Subscribe([](const std::string&, const std::string&, engine::LogType type) {
        if (type == engine::LogType::Error || type == engine::LogType::Exception)
            engine::AnalyticsSdk::NewDesignEvent("Exception");
    });
}

void BootGame::Start() {
    startTime = std::chrono::system_clock::now();
    Debug::LogError(FormatTime(startTime));
    engine::Application::targetFrameRate = 60;
    GlobalDate::channel = engine::CoreManager::Instance()->GetChannel();
    Debug::Log("渠道：" + GlobalDate::channel);
    engine::AnalyticsSdk::Initialize();
    // Hooked in after Initialize, so a logged error finds analytics already started. The LogError
    // at the top of Start comes before the hook and sends no event.
    InstallExceptionTracking();
    engine::TjManager::Instance()->TJCustomEvent("app_loading_show");
    StartCoroutine(LoadYourAsyncScene());
}

float BootGame::Progress() const {
    float v = 0;
    if (loadingProgress) loadingProgress->TryGetValue(v);
    return v;
}

void BootGame::SetProgress(float v) {
    if (loadingProgress) loadingProgress->SetValue(v);
}

Routine BootGame::LoadYourAsyncScene() {
    SetProgress(0.f);
    // A copy, because the loop is suspended across frames and a change to the member list
    // meanwhile would invalidate its iterators.
    std::vector<engine::Ref<engine::Component>> steps = actionsBeforeLoading;
    // With 4 entries each is worth 0.125, animated over a duration of 0.25. An empty list gives 0
    // instead of a division by zero.
    const float step = steps.empty() ? 0.f : 0.5f / static_cast<float>(steps.size());
    for (auto& ref : steps) {
        auto* action = dynamic_cast<IBootAction*>(ref.get());
        if (!action) continue;
        co_await action->Execute();
        // Read after Execute, so progress that the step made itself is kept and its share is added
        // on top.
        float from = Progress();
        engine::Tween fill = engine::Tween::To([this] { return Progress(); }, [this](float v) { SetProgress(v); },
                                               from + step, step * 2.f)
                                 .SetTarget(this);
        co_await fill.WaitForCompletion();
    }
    std::shared_ptr<engine::AsyncOperation> load = engine::SceneManager::LoadSceneAsync(sceneIndex, mode);
    while (!load->isDone) {
        // Maps a load progress of 0.4 to 0.7; the comparison below keeps the shown progress from
        // falling back.
        float raised = 0.5f + 0.5f * load->progress;
        if (raised > Progress()) SetProgress(raised);
        co_await engine::NextFrame();
    }
}

void BootGame::OnDestroy() {
    auto elapsed = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now() - startTime);
    Debug::LogError("加载时间：" + std::to_string(elapsed.count() % 60));
}

Routine WaitForRewardVideoAvailabilityBootAction::Execute() {
    Debug::LogFormat("Network reachability: {0}", static_cast<int>(engine::Application::internetReachability));
    // Makes the body a coroutine although it waits for nothing.
    co_return;
}

}  // namespace game
