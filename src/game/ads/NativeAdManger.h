#pragma once
// The game's single façade over the channel SDK: rewarded videos that grant the game's
// rewards, plaque ads, the bottom banner, the native ad in a panel area and the push view on
// the title screen; the back key's exit panel; the floating tip for ad messages; and the
// channel statistics (level start, finish and failure, in-game results, ad-button exposure).
// One instance per process, kept across scene loads; a newcomer destroys its own object.
#include <functional>
#include <string>

#include "game/foundation/ScriptableData.h"
#include "game/foundation/Singletons.h"
#include "platform/core/Callback.h"
#include "platform/sdk/ChannelBridge.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class NativeAdManger : public SceneSingleton<NativeAdManger> {
public:
    ENGINE_TYPE_NAME(NativeAdManger)
    ENGINE_REFERENCES(SceneSingleton<NativeAdManger>, ysPlane, m_push, exitPanel, GM, p_tip, tip_txt)

    // Authored scene references (BuildNativeAdManger wires them).
    engine::Ref<engine::RectTransform> ysPlane;  // area of the native ad "load_msg"
    engine::Ref<engine::RectTransform> m_push;   // area of the push view "mini_video"
    engine::Ref<engine::GameObject> exitPanel;
    engine::Ref<engine::GameObject> GM;
    engine::Ref<engine::GameObject> p_tip;
    engine::Ref<engine::Text> tip_txt;
    // The level flow's 0-based current level, for the channel's plaque rule.
    IntScriptableData* currentLevelData = nullptr;

    int openYsViewNum = 0, noOpenYsViewNum = 0;
    bool isOpenYs = false;
    int closePushPanel = 0;

    static constexpr double kTipRepeatWindow = 0.3;

    // ---- ads ----
    // Shows the rewarded video `adpos`; `action` runs (on the frame loop) only when the video
    // was watched to the end.
    void OpenAd(const std::string& adpos, engine::Callback<> action);
    void OpenAd(const std::string& adpos, std::function<void()> action);
    bool IsAdReady(const std::string& adPos);
    void OpenPlaqueAd(const std::string& adpos, float dealy = 0);
    void OpenBanner();
    void CloseBanner();
    void OpenNativeAd(float dealy = 0) { OpenNativeAdDealy(dealy); }
    void OpenNativeAdDealy(float dealy);
    void CloseNativeAd();
    void ClearNativeAd();
    void OpenNoYsView();
    void CloseNoYsView();
    void OpenPushView();
    void ClosePushView();
    void PopTip(const std::string& txt_tip);

    // ---- exit panel and debug ----
    void OnCloseGame();
    void OnCloseExit();
    void OpenGM();

    // ---- statistics (levels are 1-based) ----
    void ShowgameMenu();
    void ShowLoadingTj();
    void ShowReadryButtonTJ(const std::string& adpos);
    void StartGameInfoTj(int level);
    void GameInfoTj(int level, int result, int again, int power);
    void LevelEnterStat(int level);
    void LevelSueccessStat(int level);
    void LevelFailStat(int level);
    int GetTjEnterLevel();
    void SetTjEnterLevel(int level);
    int GetTjFinishLevel();
    void SetTjFinishLevel(int level);
    int GetTjFailLevel();
    void SetTjFailLevel(int level);

    void Awake() override;
    void Start() override;
    void Update() override;

    float savedTimeScale() const { return m_timeScale; }
    const std::string& lastTip() const { return cur_tip; }

    // A UI rectangle as the channel's screen area (pixels, origin top-left).
    static engine::AdArea AreaOf(const engine::RectTransform* rect);

protected:
    void OnInstanceAccepted() override;

private:
    void OnBackKey();
    int CurrentLevelNumber() const;

    bool accepted_ = false;
    float m_timeScale = 1.f;
    std::string cur_tip;
    double cur_time = 0;
};

}  // namespace game
