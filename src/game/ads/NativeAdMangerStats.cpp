// NativeAdManger: the channel statistics. Each level's start, finish and first failure are
// reported at most once per installation; the three highest reported levels are stored.
#include "game/ads/NativeAdManger.h"

#include <string>

#include "game/persistence/SaveData.h"
#include "platform/core/Log.h"
#include "platform/sdk/TjManager.h"

namespace game {
namespace {
// LevelName(7) gives "L_7", the form in which start, finish and failure all name a level.
std::string LevelName(int level) { return "L_" + std::to_string(level); }
// The result is dereferenced directly, so Instance() must yield a manager before any statistic is
// sent.
engine::TjManager& Tj() { return *engine::TjManager::Instance(); }
}  // namespace

// Three separate high-water marks; the default 0 lets level 1 through on a fresh save, since
// levels count from 1.
int NativeAdManger::GetTjEnterLevel() { return SaveData::GetInt("levelEnter", 0); }
void NativeAdManger::SetTjEnterLevel(int level) { SaveData::SetInt("levelEnter", level); }
int NativeAdManger::GetTjFinishLevel() { return SaveData::GetInt("levelFinish", 0); }
void NativeAdManger::SetTjFinishLevel(int level) { SaveData::SetInt("levelFinish", level); }
int NativeAdManger::GetTjFailLevel() { return SaveData::GetInt("levelFail", 0); }
void NativeAdManger::SetTjFailLevel(int level) { SaveData::SetInt("levelFail", level); }

// Compares against one stored mark, not a list of levels: with 4 stored, level 5 is sent and
// stored, while 5 again or 3 goes only to the log.
void NativeAdManger::LevelEnterStat(int level) {
    std::string n = std::to_string(level);
    if (GetTjEnterLevel() < level) {
        Tj().StartLevel(LevelName(level));
        engine::Debug::Log("<color=#00C1FF><b>进入关卡: L_</b></color>" + n);
        SetTjEnterLevel(level);
    } else {
        engine::Debug::Log("<color=#00C1FF><b>重复进入关卡 不统计： </b></color>" + n);
    }
}

void NativeAdManger::LevelSueccessStat(int level) {
    std::string n = std::to_string(level);
    // The finish mark is independent of the enter mark, so a finish is sent even if no start was.
    if (GetTjFinishLevel() < level) {
        Tj().FinishLevel(LevelName(level), "");
        engine::Debug::Log("<color=#00C1FF><b>完成关卡: L_</b></color>" + n);
        SetTjFinishLevel(level);
        // A finished level can no longer be reported as failed.
        SetTjFailLevel(level);
    } else {
        engine::Debug::Log("<color=#00C1FF><b>重复完成关卡 不统计：</b></color>" + n);
    }
}

void NativeAdManger::LevelFailStat(int level) {
    std::string n = std::to_string(level);
    // Failures and finishes both move this mark: once finishing level 6 has set it to 6, a later
    // failure of 6 takes the else branch.
    if (GetTjFailLevel() < level) {
        Tj().FailLevel(LevelName(level), "");
        engine::Debug::Log("<color=#00C1FF><b>失败关卡: L_</b></color>" + n);
        SetTjFailLevel(level);
    } else {
        engine::Debug::Log("<color=#00C1FF><b>重复关卡失败 不统计：</b></color>" + n);
    }
}

// Keeps no mark, unlike the level statistics above: each call sends an event. The four numbers go
// out as decimal text.
void NativeAdManger::GameInfoTj(int level, int result, int again, int power) {
    engine::TjAttributes attributes{{"level", std::to_string(level)},
                                    {"result", std::to_string(result)},
                                    {"again", std::to_string(again)},
                                    {"power", std::to_string(power)}};
    engine::Debug::Log("<color=#00C1FF><b>GameInfoTj 统计：</b></color>\n <color=#00C1FF><b>level:</b></color>" +
                       std::to_string(level) + "\n <color=#00C1FF><b>result:</b></color>" + std::to_string(result) +
                       "\n <color=#00C1FF><b>again:</b></color>" + std::to_string(again) +
                       "\n <color=#00C1FF><b>power:</b></color>" + std::to_string(power));
    Tj().TJCustomEvent("self_InGame", attributes);
}

// Also sent on every call, so replays of a level count again; "start" is a fixed text.
void NativeAdManger::StartGameInfoTj(int level) {
    engine::TjAttributes attributes{{"level", std::to_string(level)}, {"start", "1"}};
    engine::Debug::Log("<color=#00C1FF><b>StartGameInfoTj 统计：</b></color>\n <color=#00C1FF><b>level:</b></color>" +
                       std::to_string(level));
    Tj().TJCustomEvent("self_Start", attributes);
}

// Sends on every call, so the caller decides what counts as one exposure.
void NativeAdManger::ShowReadryButtonTJ(const std::string& adpos) {
    Tj().TJCustomEvent("ad_video_ready", {{"ad_pos", adpos}});
}
void NativeAdManger::ShowLoadingTj() { Tj().TJCustomEvent("app_loading_show"); }
void NativeAdManger::ShowgameMenu() { Tj().TJCustomEvent("app_home_show"); }

}  // namespace game
