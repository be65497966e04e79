#pragma once
// A player for tests, benchmarks and the headless run. It uses the same input path as a finger:
// it taps to start, steers by dragging toward barrels and gems and away from pills it sees
// ahead on the track, taps in the fight at a set rate and mashes the finishing gauge, and goes
// through the end-of-level screens by pressing their buttons. It records every attempt.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Random.h"
#include "platform/loop/MonoBehaviour.h"

namespace engine {
class SplineComputer;
}

namespace app {

struct AutopilotSettings {
    float skill = 1.f;               // 0 plays badly, 1 like a decent player
    float tapRate = 6.f;             // fight taps per second
    std::string offers = "mixed";    // accept | decline | mixed (unlock, try and start-bigger offers)
    std::string shop = "mixed";      // never | always | mixed (only when something is affordable)
    std::string upgrades = "mixed";  // never | always | mixed (idle upgrades on the title)
    std::uint64_t seed = 1;          // title decisions (rating answer, mixed policies)
    int attempts = 1;
};

struct AttemptRecord {
    int level = 0;  // as players see it (1 = the first level)
    bool won = false;
    std::string reason;  // why it was lost ("" for a win)
    bool reachedEnd = false;
    float growth = 0;  // at the end of the run
    int form = 0;      // 1-based form at the end of the run
    int buildingsSmashed = 0, barrels = 0, gems = 0, pills = 0;
    float enemyHealth = 0, playerHealth = 0;  // at the end of the fight
    int scoreMultiplier = 1;
    double duration = 0;  // real seconds running and fighting
    bool revived = false;
    int multiplierTaken = 0;  // 0 = plain collect
    int gemsPaid = 0;
    std::vector<std::string> unlocksTaken, unlocksLost;
    // The title screen: upgrades bought (asset names), offline gems claimed, start-bigger taken,
    // rating prompt answered ("rate", "later" or "").
    std::vector<std::string> upgradesBought;
    int upgradesSpent = 0;  // gems those upgrades cost
    int offlineClaimed = 0;
    bool startedBigger = false;
    std::string rating;
    // What the run showed of the meta: weapon pickups on the track, the weapon unlock screen,
    // and seconds from the fight's start to the finishing punch's end.
    int weaponPickups = 0;
    bool weaponScreenOffered = false;
    double fightDuration = 0;
    double blastDuration = 0;  // game seconds from the finishing punch's throw to the win screen
    int balanceAfter = 0;
    // The visit to the shop before the attempt (AutopilotShop.cpp).
    bool shopped = false;
    std::vector<std::string> bought, spun, videos;
    std::string picked;
    int shopSpent = 0, balanceAfterShop = 0;
    std::uint64_t eventHash = 0;
    // Objects alive when the attempt began (its level built): the same on every attempt at one
    // level, or something stays behind.
    size_t liveObjects = 0;
    // Objects in the level's copy when the attempt began (built afresh every attempt, so the same
    // on every attempt at one level), and whether the level's template was still kept once copied.
    size_t levelObjects = 0;
    bool levelTemplateKept = false;
};

class Autopilot : public engine::MonoBehaviour {
public:
    ENGINE_TYPE_NAME(Autopilot)
    ENGINE_REFERENCES(engine::MonoBehaviour, pickups_)
    AutopilotSettings settings;
    std::vector<AttemptRecord> attempts;

    void Update() override;
    bool Finished() const { return static_cast<int>(attempts.size()) >= settings.attempts; }
    std::string Line(const AttemptRecord& a) const;
    std::string Summary() const;
    std::string ReportJson() const;
    std::uint64_t totalEventHash() const { return totalHash_; }

private:
    struct Pickup {
        ENGINE_FIELD_REFERENCES(object)
        engine::Ref<engine::GameObject> object;
        int kind;  // 0 barrel, 1 gem, 2 pill
        double percent;
        float lateral;
    };
    void OnNewAttempt();
    void EndAttempt();
    void Steer();
    void FightTaps();
    void PressScreens();
    // The title's popups, upgrades and offers (AutopilotTitle.cpp); true while it is busy there.
    bool TitleStep();
    void ObserveMeta();
    bool TitleCoin(std::uint64_t salt) const;
    std::string TitleLine(const AttemptRecord& a) const;
    // A button is pressed once it has been in view, uncovered, for a player's reading time.
    enum class Press { NotThere, Reading, Pressed };
    Press PressButton(const char* name);
    void Tap(const engine::Vector2& pixel);
    void ReleaseIfHeld();
    void Hash(std::uint64_t a, std::uint64_t b = 0);
    static std::uint64_t NameHash(std::string_view name);
    void Trace(const std::string& what) const;
    void ScanPickups();
    // The shop between attempts (AutopilotShop.cpp): true while the visit goes on.
    bool ShopBeforeStart();
    bool WantsToShop() const;
    engine::Routine VisitShop();
    engine::Routine ShopCurrentPage();
    engine::Routine PressWhenReady(std::string name, double patience, bool* pressed);
    std::string ShopLine(const AttemptRecord& a) const;
    std::string ShopSummary() const;
    float ChooseLane(double percent, double length, float maxX);
    void Observe();

    engine::ObjectId managerId_ = 0;
    bool shopDecided_ = false, shopping_ = false;
    AttemptRecord current_;
    bool recording_ = false;
    int lastState_ = -1;
    float lastGrowth_ = 0;
    int lastGems_ = 0;
    int balanceBefore_ = 0;
    std::vector<Pickup> pickups_;
    std::map<std::string, double> buttonsInView_;  // name -> when it came into view
    double nextDecision_ = 0, nextTap_ = 0, stateSince_ = 0;
    float lane_ = 0, noise_ = 0;
    bool held_ = false;
    engine::RandomStream finger_;  // the fight taps' rhythm
    // The autopilot's choices: its own stream, so the game's draws are the same whether the
    // autopilot or a replay of its input plays.
    engine::RandomStream choices_;
    int releaseFrames_ = 0;
    bool multiplierVideoTried_ = false;  // a closed video is not retried: the plain collect follows
    engine::Vector2 pointer_{0};
    bool starTapped_ = false;
    double biggerTakenAt_ = 0, fightStartedAt_ = -1, blastStartedAt_ = -1;
    int metaState_ = -1;
    int pendingClaimFrom_ = -1;
    bool watchWeaponScreen_ = false;
    std::uint64_t hash_ = 1469598103934665603ull, totalHash_ = 1469598103934665603ull;
};

}  // namespace app
