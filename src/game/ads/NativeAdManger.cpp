#include "game/ads/NativeAdManger.h"

#include <cmath>

#include "game/foundation/GlobalDate.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/loop/Application.h"
#include "platform/loop/Time.h"
#include "platform/render/Camera.h"
#include "platform/sdk/ADManager.h"
#include "platform/sdk/PayManager.h"
#include "platform/ui/RectTransform.h"

namespace game {
namespace {
const char* kNoAdManager = "Tq.ADManager.Instance is null";
const char* kNotReadyTip = "视频广告未加载完成，请稍后再试！";
const char* kNotWatchedTip = "视频广告未观看完整！";

engine::ADManager* Ads() {
    engine::ADManager* ads = engine::ADManager::Instance();
    if (!ads) engine::Debug::LogError(kNoAdManager);
    return ads;
}
bool IsHuawei() { return GlobalDate::channel == "huawei"; }
}  // namespace

// ---- life cycle ----

void NativeAdManger::Awake() {
    // One per process: a copy that comes with a later scene removes its whole object.
    if (IsInstantiated() && Instance() != this) {
        engine::Object::Destroy(gameObject());
        return;
    }
    SceneSingleton::Awake();
}

void NativeAdManger::OnInstanceAccepted() {
    accepted_ = true;
    KeepAcrossLoads();
    OpenBanner();
}

// A copy that removed itself lives on until the end of its frame: it must not act.
void NativeAdManger::Start() {
    if (accepted_) ShowgameMenu();
}

void NativeAdManger::Update() {
    if (accepted_ && engine::Input::GetKeyDown(engine::KeyCode::Escape)) OnBackKey();
}

// ---- ads ----

bool NativeAdManger::IsAdReady(const std::string& adPos) {
    engine::ADManager* ads = Ads();
    bool ready = ads && ads->IsAdReady(adPos);
    engine::Debug::Log(std::string("<color=#21FF16><b>广告曝光:: </b></color>") + adPos + "  " +
                       (ready ? "True" : "False"));
    return ready;
}

void NativeAdManger::OpenAd(const std::string& adpos, std::function<void()> action) {
    OpenAd(adpos, action ? engine::Callback<>::Anonymous(std::move(action)) : engine::Callback<>());
}

void NativeAdManger::OpenAd(const std::string& adpos, engine::Callback<> action) {
    if (!IsAdReady(adpos)) {
        PopTip(kNotReadyTip);
        return;
    }
    engine::ADManager* ads = Ads();
    if (!ads) return;
    ads->OpenAd(adpos, [action = std::move(action)](bool result, const engine::ADResultParam&) {
        if (!result) {
            // The manager lives across loads; reach it now rather than keep a pointer.
            if (NativeAdManger* self = NativeAdManger::Instance()) self->PopTip(kNotWatchedTip);
            return;
        }
        if (action) action();
    });
}

int NativeAdManger::CurrentLevelNumber() const {
    int index = 0;
    if (currentLevelData) currentLevelData->TryGetValue(index);
    return index + 1;
}

void NativeAdManger::OpenPlaqueAd(const std::string& adpos, float) {
    engine::Debug::Log("<color=#21FF16><b>打开插屏:: </b></color>" + adpos);
    engine::ADManager* ads = Ads();
    if (!ads) return;
    if (!ads->IsAdBeOpenInLevel(adpos, CurrentLevelNumber())) {
        engine::Debug::Log("当前插屏，不显示");
        return;
    }
    // Plaque ads pay nothing: one shared callback that does nothing.
    static const engine::AdResultCallback ignoreResult = [](bool, const engine::ADResultParam&) {};
    ads->OpenAd(adpos, ignoreResult);
}

void NativeAdManger::OpenBanner() {
    if (GlobalDate::isOpenBanner && IsHuawei()) return;
    engine::Debug::Log("OpenBanner");
    if (engine::ADManager* ads = Ads()) ads->OpenAd("banner");
    GlobalDate::isOpenBanner = true;
}

void NativeAdManger::CloseBanner() {
    if (engine::ADManager* ads = Ads()) ads->CloseAd("banner");
}

void NativeAdManger::OpenNativeAdDealy(float) {
    if (!IsAdReady("load_msg")) return;
    engine::ADManager* ads = Ads();
    if (!ads) return;
    ads->OpenNativeAd(AreaOf(ysPlane.get()), "load_msg");
    isOpenYs = true;
    // Outside "huawei" the native ad and the banner take turns.
    if (!IsHuawei()) CloseBanner();
}

void NativeAdManger::CloseNativeAd() {
    if (engine::ADManager* ads = Ads()) ads->CloseAd("load_msg");
    isOpenYs = false;
    if (!IsHuawei()) OpenBanner();
}

void NativeAdManger::ClearNativeAd() {
    if (!isOpenYs) return;
    engine::Debug::Log("清理原生");
    CloseNativeAd();
    openYsViewNum = 0;
    noOpenYsViewNum = 0;
}

void NativeAdManger::OpenNoYsView() {
    if (!isOpenYs) return;
    // Hidden for a moment; isOpenYs stays so CloseNoYsView can bring it back.
    if (engine::ADManager* ads = Ads()) ads->CloseAd("load_msg");
}

void NativeAdManger::CloseNoYsView() {
    if (!isOpenYs) return;
    if (engine::ADManager* ads = Ads()) ads->OpenNativeAd(AreaOf(ysPlane.get()), "load_msg");
}

void NativeAdManger::ClosePushView() {
    if (closePushPanel <= 0) {
        engine::Debug::Log("ClosePushView");
        if (engine::ADManager* ads = Ads()) ads->CloseAd("mini_video");
    }
    closePushPanel += 1;
}

void NativeAdManger::OpenPushView() {
    closePushPanel -= 1;
    // Still closed by someone else: the ad comes back when every close has been matched.
    if (closePushPanel > 0) return;
    closePushPanel = 0;
    engine::Debug::Log("OpenPushView");
    if (engine::ADManager* ads = Ads()) ads->OpenYsAdWhenReady(AreaOf(m_push.get()), "mini_video");
}

engine::AdArea NativeAdManger::AreaOf(const engine::RectTransform* rect) {
    if (!rect) return {};
    engine::Rect r = rect->screenRect();
    // Screen pixels have their origin at the bottom-left; the channel's view at the top-left.
    float top = static_cast<float>(engine::Camera::screenHeight) - r.yMax();
    return {static_cast<int>(std::lround(r.x)), static_cast<int>(std::lround(top)),
            static_cast<int>(std::lround(r.width)), static_cast<int>(std::lround(r.height))};
}

// ---- back key and exit panel ----

void NativeAdManger::OnBackKey() {
    engine::PayManager* pay = engine::PayManager::Instance();
    if (pay && pay->IsSupportExit()) {
        engine::Debug::Log("---IsSupportExit");
        pay->OpenExitGame();
        return;
    }
    engine::GameObject* panel = exitPanel.get();
    if (!panel) {
        // Pausing with no panel to resume from would leave the game frozen.
        engine::Debug::LogWarning("NativeAdManger: no exit panel to show");
        return;
    }
    if (panel->activeSelf()) return;
    engine::Debug::Log("---Not SupportExit");
    if (m_timeScale != engine::Time::timeScale()) m_timeScale = engine::Time::timeScale();
    engine::Time::SetTimeScale(0);
    if (GlobalDate::gameState == GlobalDate::GameState::MENU) ClosePushView();
    panel->SetActive(true);
    OpenPlaqueAd("exit_game");
    OpenNativeAdDealy(0);
}

void NativeAdManger::OnCloseExit() {
    if (GlobalDate::gameState == GlobalDate::GameState::MENU) OpenPushView();
    if (exitPanel) exitPanel->SetActive(false);
    if (m_timeScale != -1.f && m_timeScale != engine::Time::timeScale()) {
        engine::Time::SetTimeScale(m_timeScale);
        m_timeScale = -1.f;
    }
    CloseNativeAd();
}

void NativeAdManger::OnCloseGame() {
    engine::Debug::Log("Exit game");
    engine::Application::Quit(0);
}

void NativeAdManger::OpenGM() {
    if (GM) GM->SetActive(true);
    CloseNativeAd();
}

}  // namespace game
