/*
 * Plays the game through fed pointer input and keeps a record of each attempt. Update drives it: a
 * new GameManager instance closes the running record and opens the next, Observe compares growth,
 * gems and state with the previous call, and the state then picks who acts: title buttons, Steer,
 * FightTaps or PressScreens. They share one virtual finger (pointer_, held_), which has to be
 * lifted after steering before anything is tapped. Presses, growth changes and state changes feed
 * a hash per attempt, and those are folded into a total, so two runs can be compared by one
 * number.
 */
#include "app/Autopilot.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "app/DataBankValue.h"
#include "game/foundation/ScriptableData.h"
#include "game/level/GameManager.h"
#include "game/player/Character_Controller.h"
#include "game/ui/AdvancedRewardMultiplier.h"
#include "game/ui/UIManager.h"
#include "game/world/SwapToVoxelOnEnter.h"
#include "platform/core/Assets.h"
#include "platform/core/Layers.h"
#include "platform/core/Object.h"
#include "platform/core/Templates.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "platform/loop/Time.h"
#include "platform/render/Camera.h"
#include "platform/spline/SplineFollower.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UIRaycaster.h"
#include "platform/ui/UISystem.h"

namespace app {

using engine::Vector2;
using engine::Vector3;
using State = game::GameManager::GameState;

namespace {
// These values are also the indices of the layers array in ScanPickups, so both have to keep the
// same order.
constexpr int kBarrel = 0, kGem = 1;  // and 2: a pill

Vector2 ScreenCenter() { return {engine::Camera::screenWidth * 0.5f, engine::Camera::screenHeight * 0.5f}; }

// Lateral lanes the autopilot weighs, as fractions of the band.
constexpr int kLanes = 13;
}  // namespace

// FNV-1a over the name's bytes: the same on every standard library (std::hash is not).
std::uint64_t Autopilot::NameHash(std::string_view name) {
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : name) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

// Mixes in both values byte by byte, lowest byte first, so the result depends on the order of
// events but not on the machine's byte order. The calls below pass a tag for the kind of event
// first: 0xB0 a press, 0x6A growth, 0x57 a state change.
void Autopilot::Hash(std::uint64_t a, std::uint64_t b) {
    for (std::uint64_t v : {a, b}) {
        for (int i = 0; i < 8; ++i) {
            hash_ ^= (v >> (i * 8)) & 0xff;
            hash_ *= 1099511628211ull;
        }
    }
}

// MEGASTOMP_TRACE=1 prints what the autopilot sees and does, for finding where a run is stuck.
void Autopilot::Trace(const std::string& what) const {
    // The variable is read once, at the first call; setting it later in the run has no effect.
    static const bool on = std::getenv("MEGASTOMP_TRACE") != nullptr;
    if (on) std::printf("trace: %8.2f %s\n", engine::Time::time(), what.c_str());
}

// Puts the finger down and lifts it within one call, so nothing is held afterwards. A finger still
// down from Steer has to be released first.
void Autopilot::Tap(const Vector2& pixel) {
    engine::Input::FeedPointerDown(pixel);
    engine::Input::FeedPointerUp(pixel);
    pointer_ = pixel;
    held_ = false;
}

// Lifts the finger where it last was. With none down it does nothing, so Update can call it on
// every fight frame.
void Autopilot::ReleaseIfHeld() {
    if (!held_) return;
    engine::Input::FeedPointerUp(pointer_);
    held_ = false;
}

// Acts like a player who must see a button before pressing it. The first calls answer Reading and
// only start or check a clock; the caller has to ask again on later frames until the answer is
// Pressed. NotThere forgets the button, so its reading time starts over when it comes back.
Autopilot::Press Autopilot::PressButton(const char* name) {
    auto notThere = [&] {
        buttonsInView_.erase(name);
        return Press::NotThere;
    };
    engine::GameObject* g = engine::World::Get().FindByName(name, false);
    if (!g) return notThere();
    engine::Selectable* button = g->GetComponent<engine::Button>();
    if (!button) button = g->GetComponent<engine::Toggle>();  // the gallery's tabs
    auto* rect = g->GetComponent<engine::RectTransform>();
    if (!button || !rect || !button->IsInteractable() || !button->isActiveAndEnabled()) {
        Trace(fmt::format("{0} takes no press now", name));
        return notThere();
    }
    // Buttons spawned this frame (the gallery's) have their place only once the layout has run.
    engine::UISystem::UpdateLayout();
    Vector2 at = rect->screenRect().center();
    // A button under something else (a full-screen ad, a dialog) is not there to press.
    engine::RaycastResult top = engine::UIRaycaster::Raycast(at);
    // The topmost hit may be a part of the button, such as its label, so the test goes by the
    // hierarchy and not by the object itself.
    if (!top.gameObject || !top.gameObject->transform()->IsChildOf(g->transform())) {
        Trace(fmt::format("{0} is covered by {1}", name, top.gameObject ? top.gameObject->name : "nothing"));
        return notThere();
    }
    const double now = engine::Time::time();
    // emplace leaves an existing entry alone, so this is the time of the first sighting, not of
    // this call.
    const double seenAt = buttonsInView_.emplace(name, now).first->second;
    // Reading takes 0.5 s at skill 1, 0.85 s at 0.5 and 1.2 s at 0.
    if (now - seenAt < 0.5 + 0.7 * (1.0 - std::clamp(settings.skill, 0.f, 1.f))) return Press::Reading;
    // Forgotten once pressed, so a button of the same name on a later screen is read afresh.
    buttonsInView_.erase(name);
    Tap(at);
    // Only the name is hashed; the pixel would make the hash depend on the window size.
    Hash(0xB0, NameHash(name));
    std::string path;
    for (engine::Transform* t = g->transform(); t; t = t->parent()) path = "/" + t->gameObject()->name + path;
    Trace(fmt::format("pressed {0} at ({1:.0f}, {2:.0f})", path, at.x, at.y));
    return Press::Pressed;
}

// ---- attempts ----

namespace {
// Counts the node itself and everything below it, so a leaf gives 1.
size_t TreeSize(const engine::Transform* t) {
    size_t n = 1;
    for (const engine::Transform* child : t->children()) n += TreeSize(child);
    return n;
}
}  // namespace

// Clears whatever belongs to a single attempt; anything left over would leak into the next record.
// totalHash_ and attempts are kept, as they span the whole run. The GameManager must exist, which
// Update has checked.
void Autopilot::OnNewAttempt() {
    game::GameManager* gm = game::GameManager::instance();
    current_ = AttemptRecord{};
    multiplierVideoTried_ = false;
    current_.level = gm->currentLevel() + 1;
    current_.liveObjects = engine::ObjectRegistry::LiveCount();
    if (const game::Level* level = gm->CurrentLevelSettings())
        current_.levelTemplateKept = engine::Templates::IsBuilt(level->levelTemplate);
    if (engine::GameObject* built = gm->levelModule.get()) current_.levelObjects = TreeSize(built->transform());
    recording_ = true;
    // No state seen yet: the first Observe then takes the state it finds for a change, hashes it
    // and starts stateSince_.
    lastState_ = -1;
    lastGrowth_ = 0;
    lastGems_ = 0;
    // EndAttempt subtracts this to get the gems paid: 500 here and 620 at the end make 120.
    balanceBefore_ = ReadValue<int>("Total Money", 0);
    shopDecided_ = shopping_ = false;
    pickups_.clear();
    hash_ = 1469598103934665603ull;
    held_ = false;
    lane_ = 0;
    noise_ = 0;
    nextDecision_ = nextTap_ = 0;
    starTapped_ = false;
    fightStartedAt_ = blastStartedAt_ = -1;
    metaState_ = -1;
    pendingClaimFrom_ = -1;
    watchWeaponScreen_ = false;
    // The tapping rhythm depends on the level alone, so a retry taps alike. The choices depend on
    // the seed and on how many attempts are finished, so a retry may decide differently.
    finger_ = engine::RandomStream(0x9E3779B97F4A7C15ull ^ static_cast<std::uint64_t>(current_.level));
    choices_ = engine::RandomStream(settings.seed * 0x2545F4914F6CDD1Dull + attempts.size());
}

// Closes the record once: recording_ turns a second call into nothing. The line is flushed at once
// so that it shows while the run goes on.
void Autopilot::EndAttempt() {
    if (!recording_) return;
    recording_ = false;
    current_.balanceAfter = ReadValue<int>("Total Money", 0);
    current_.gemsPaid = current_.balanceAfter - balanceBefore_;
    current_.eventHash = hash_;
    // Folds the attempt's hash into the run's, so the order of the attempts counts as well.
    for (int i = 0; i < 8; ++i) {
        totalHash_ ^= (hash_ >> (i * 8)) & 0xff;
        totalHash_ *= 1099511628211ull;
    }
    attempts.push_back(current_);
    std::printf("%s\n", Line(current_).c_str());
    std::fflush(stdout);
}

// Walks the whole level tree and notes, for each barrel, gem and pill, how far along the track it
// lies and how far to the side. If the level, the monster or the track is not there yet, the list
// stays empty and Steer tries again on its next call.
void Autopilot::ScanPickups() {
    pickups_.clear();
    game::GameManager* gm = game::GameManager::instance();
    if (!gm || !gm->levelModule || !gm->charCon || !gm->charCon->splineFollower) return;
    engine::SplineComputer* spline = gm->charCon->splineFollower->spline();
    if (!spline) return;
    const int layers[3] = {engine::LayerMask::NameToLayer("ToxicBarrel"), engine::LayerMask::NameToLayer("Gem"),
                           engine::LayerMask::NameToLayer("Pill")};
    std::vector<engine::GameObject*> stack{gm->levelModule.get()};
    while (!stack.empty()) {
        engine::GameObject* g = stack.back();
        stack.pop_back();
        for (int k = 0; k < 3; ++k)
            if (layers[k] >= 0 && g->layer == layers[k]) {
                Vector3 p = g->transform()->position();
                double q = spline->Project(p);
                engine::SplineSample s = spline->Evaluate(q);
                // The dot product gives a signed sideways distance, negative to the left of the
                // track, on the same scale as the lanes in ChooseLane.
                pickups_.push_back({g, k, q, glm::dot(p - s.position, s.right)});
            }
        for (engine::Transform* c : g->transform()->children()) stack.push_back(c->gameObject());
    }
}

// Scores every lane by the pickups ahead that it would pass close to, and returns the best lane's
// offset, between -maxX and maxX. On equal scores the lane further left stays, since only a higher
// score replaces it.
float Autopilot::ChooseLane(double percent, double length, float maxX) {
    const float skill = std::clamp(settings.skill, 0.f, 1.f);
    // Sees 18 units ahead at skill 0, 39 at 0.5 and 60 at 1.
    const double lookAhead = 18.0 + 42.0 * skill;
    const float reach = 2.5f;
    float best = lane_, bestScore = -1e9f;
    for (int i = 0; i < kLanes; ++i) {
        // With maxX 6 the 13 lanes lie one unit apart, from -6 to 6.
        float x = -maxX + 2 * maxX * i / (kLanes - 1);
        float score = -0.05f * std::fabs(x - lane_);  // a steady hand prefers small moves
        for (const Pickup& p : pickups_) {
            // The list is not rebuilt as pickups vanish; entries whose object is gone are passed
            // over here.
            if (!p.object) continue;
            // Turns the share of the track into a distance: 0.50 against 0.45 on a track of 400 is
            // 20 ahead. Zero or less means already passed.
            double ahead = (p.percent - percent) * length;
            if (ahead <= 0 || ahead > lookAhead) continue;
            // Falls from 1 on the lane itself to 0 at 2.5 units to the side; 1 unit off gives 0.6.
            float near = std::max(0.f, 1.f - std::fabs(x - p.lateral) / reach);
            if (near <= 0) continue;
            // Pills push away, and harder for a better player: -0.75 at skill 0, -2.5 at skill 1.
            float w = p.kind == kBarrel ? 1.f : p.kind == kGem ? 0.6f : -2.5f * (0.3f + 0.7f * skill);
            // Nearer pickups count more. A barrel 1 unit off the lane and 15 ahead, with a
            // look-ahead of 60, adds 0.6 * exp(-0.25), about 0.47.
            score += w * near * static_cast<float>(std::exp(-ahead / lookAhead));
        }
        if (score > bestScore) {
            bestScore = score;
            best = x;
        }
    }
    return best;
}

// Steers by dragging, as a player would. Each call reads the offset the game has reached and moves
// the finger by part of what is missing, so errors correct themselves over the next frames.
void Autopilot::Steer() {
    game::GameManager* gm = game::GameManager::instance();
    game::Character_Controller* cc = gm->charCon.get();
    if (!cc || !cc->splineFollower || !cc->movementFollowTarget) return;
    engine::SplineComputer* spline = cc->splineFollower->spline();
    if (!spline) return;
    if (pickups_.empty()) {
        ScanPickups();
        Trace(fmt::format("{0} pickups on the track", pickups_.size()));
    }
    const double now = engine::Time::time();
    const float skill = std::clamp(settings.skill, 0.f, 1.f);
    // Between decisions lane_ and noise_ stay as they are, so the finger works towards one steady
    // goal. The gap is 0.58 s at skill 0 and 0.08 s at skill 1.
    if (now >= nextDecision_) {
        // Slower, noisier decisions for a weaker player.
        nextDecision_ = now + 0.08 + 0.5 * (1.0 - skill);
        lane_ = ChooseLane(cc->splineFollower->GetPercent(), spline->CalculateLength(), cc->maxXOffset);
        // The aim is off by up to 70% of the half width at skill 0 and by nothing at skill 1. The
        // draw is made either way, so the stream advances once per decision at any skill.
        noise_ = choices_.Range(-1.f, 1.f) * (1.f - skill) * cc->maxXOffset * 0.7f;
    }
    // The monster settles at two thirds of the steering target's offset.
    float wanted = std::clamp((lane_ + noise_) * 1.5f, -cc->maxXOffset, cc->maxXOffset);
    float current = cc->movementFollowTarget->motion.offset.x;
    const float w = static_cast<float>(engine::Camera::screenWidth);
    if (!held_) {
        // After a lift the count is 1: the next call only uses it up, and the one after that puts
        // the finger down. The game thus gets a frame without a touch between the two drags.
        if (releaseFrames_-- > 0) return;
        pointer_ = ScreenCenter();
        engine::Input::FeedPointerDown(pointer_);
        held_ = true;
        return;
    }
    // Keeps the division below away from zero.
    float multiplier = cc->movementMultiplier > 0 ? cc->movementMultiplier : 0.01f;
    // Converts the missing offset to pixels and takes 35% of it, to close in without overshooting.
    // A gap of 2 at a multiplier of 0.01 gives 70 pixels.
    float dx = (wanted - current) / multiplier * 0.35f;
    // Top finger speed, scaled to the screen width. On a 540 pixel screen at skill 1 it is 3600
    // pixels a second, so a frame of 1/60 s allows 60 and the 70 above is cut to that.
    float maxStep = (1200.f + 2400.f * skill) * engine::Time::deltaTime() * (w / 540.f);
    dx = std::clamp(dx, -maxStep, maxStep);
    // Close enough: the finger rests but stays down.
    if (std::fabs(dx) < 0.5f) return;
    pointer_.x += dx;
    if (pointer_.x < w * 0.06f || pointer_.x > w * 0.94f) {
        // Out of room: lift the finger and put it down again in the middle.
        pointer_.x = std::clamp(pointer_.x, 0.f, w);
        engine::Input::FeedPointerUp(pointer_);
        held_ = false;
        releaseFrames_ = 1;
        return;
    }
    engine::Input::FeedPointerMove(pointer_);
}

void Autopilot::FightTaps() {
    const double now = engine::Time::time();
    if (now < nextTap_) return;
    game::GameManager* gm = game::GameManager::instance();
    // A weak player taps slowly and unevenly, and now and then stops to watch.
    const float skill = std::clamp(settings.skill, 0.f, 1.f);
    // From a tenth of tapRate at skill 0 to all of it at skill 1. A tapRate of 6 at skill 0.5
    // gives 3.3 taps a second, and 5.28 in the finishing punch.
    float rate = settings.tapRate * (0.1f + 0.9f * skill);
    if (gm->gameState == State::FinishingPunch) rate *= 1.6f;  // mash the gauge
    // Even a tapRate of 0 taps now and then, and the division below never meets zero.
    rate = std::max(rate, 0.5f);
    // The finger's rhythm draws from its own source, so the game's draws (the damage of each
    // punch) stay the same whatever the tap rate: the same fight, played faster or slower.
    nextTap_ = now + (1.0 / rate) * (0.8 + 0.4 * finger_.value());
    // The threshold is 0.4 at skill 0 and shrinks to 0 at skill 1, where no pause happens.
    if (finger_.value() < 0.4 * (1.f - skill)) nextTap_ += 1.0 + 1.5 * finger_.value();
    Tap(Vector2(ScreenCenter().x, engine::Camera::screenHeight * 0.35f));
}

// Looks for the buttons of the end screens in a fixed order and presses one at most per pass. Any
// answer but NotThere ends the pass: a button still being read must not be overtaken by one
// further down the list.
void Autopilot::PressScreens() {
    const double now = engine::Time::time();
    if (now < nextTap_) return;
    nextTap_ = now + 0.35 + 0.4 * (1.0 - settings.skill);
    // Only "mixed" draws from choices_; the other settings leave the stream untouched.
    const bool accept = settings.offers == "accept" || (settings.offers == "mixed" && choices_.value() < 0.5f);
    game::GameManager* gm = game::GameManager::instance();
    if (gm->gameState == State::Lost) {
        // A revive is tried only while the game says none has been used in this attempt.
        bool canRevive = gm->playerRevived && !gm->playerRevived->Value();
        if (canRevive && accept) {
            Press revive = PressButton("ReviveButton");
            if (revive == Press::Pressed) current_.revived = true;
            if (revive != Press::NotThere) return;
        }
        PressButton("TryAgainButton");
        return;
    }
    // The win: unlock offers, the gauge's continue button, then the reward.
    Press offer = PressButton(accept ? "GetItButton" : "LoseItButton");
    // Noted on the press alone, since the passes that answer Reading would add the same offer
    // again.
    if (offer == Press::Pressed) (accept ? current_.unlocksTaken : current_.unlocksLost).push_back("offer");
    if (offer != Press::NotThere) return;
    if (PressButton("ContinueButton") != Press::NotThere) return;
    if (engine::World::Get().FindByName("MultiplierCollectButton")) {
        auto* bar = engine::World::Get().FindObjectOfType<game::AdvancedRewardMultiplier>();
        int multiplier = bar ? bar->CurrentMultiplier() : 1;
        // A good player waits for the best zone; a weak one takes what is under the cursor.
        int best = 1;
        // Zones marked isBestPrize do not raise the goal. With zones 2, 3 and a marked 5 the goal
        // is 3, and a cursor on either 3 or 5 is good enough.
        if (bar)
            for (auto& zone : bar->multipliersData)
                if (!zone.isBestPrize) best = std::max(best, zone.multiplier);
        bool aim = choices_.value() < settings.skill;
        // The 12 s limit, counted from the start of the state, keeps the wait from going on
        // forever.
        if (aim && multiplier < best && now - stateSince_ < 12.0) {
            nextTap_ = now;  // look again next frame
            return;
        }
        // The bar still up after a video means the video was closed unwatched: take the plain collect.
        if (multiplierVideoTried_) {
            Press skip = PressButton("SkipButton");
            // Takes back the multiplier noted when the video was started.
            if (skip == Press::Pressed) current_.multiplierTaken = 0;
            if (skip != Press::NotThere) return;
        }
        if (PressButton("MultiplierCollectButton") == Press::Pressed) {
            // Noted at the press, before it is known whether the video is watched to its end; the
            // skip branch above corrects it.
            current_.multiplierTaken = multiplier;
            multiplierVideoTried_ = true;
        }
        return;
    }
    PressButton("NextLevelButton");
}

// Learns what happened by comparing stored values with those of the previous call, so it has to
// run before Update acts. The part after the state test runs only when the state has changed.
void Autopilot::Observe() {
    game::GameManager* gm = game::GameManager::instance();
    float growth = ReadValue<float>("PlayerToxicWasteAmount", 0.f);
    int gems = ReadValue<int>("CollectedGems", 0);
    if (gm->gameState == State::Playing) {
        float d = growth - lastGrowth_;
        // A barrel is told by growth rising by 1, give or take 0.001, and a pill by any fall. Gems
        // are added by their difference, so several in one frame all count.
        if (std::fabs(d - 1.f) < 1e-3f) ++current_.barrels;
        if (gems > lastGems_) current_.gems += gems - lastGems_;
        if (d < -1e-3f) ++current_.pills;
        // Hashed in thousandths, so 2.5 goes in as 2500 and tiny float differences mostly drop
        // out.
        if (growth != lastGrowth_) Hash(0x6A, static_cast<std::uint64_t>(std::lround(growth * 1000)));
    }
    if (growth != lastGrowth_) Trace(fmt::format("growth {0:.3f} -> {1:.3f}, gems {2}", lastGrowth_, growth, gems));
    lastGrowth_ = growth;
    lastGems_ = gems;
    int state = static_cast<int>(gm->gameState);
    if (state == lastState_) return;
    Trace(fmt::format("state {0} at frame {1}", state, engine::Time::frameCount()));
    // The state fills the low 8 bits and the frame number the rest: state 3 at frame 100 is 25603.
    // A change that comes one frame later therefore gives another hash.
    Hash(0x57, static_cast<std::uint64_t>(state) | (static_cast<std::uint64_t>(engine::Time::frameCount()) << 8));
    stateSince_ = engine::Time::time();
    if (lastState_ == static_cast<int>(State::Playing) || state == static_cast<int>(State::FightSequence)) {
        current_.growth = growth;
        if (gm->charCon) current_.form = gm->charCon->currentEvolution + 1;
    }
    if (state == static_cast<int>(State::FightSequence)) current_.reachedEnd = true;
    if (gm->levelModule && (lastState_ == static_cast<int>(State::Playing) || state == static_cast<int>(State::Win))) {
        int smashed = 0;
        for (auto* b : gm->levelModule->GetComponentsInChildren<game::SwapToVoxelOnEnter>(true))
            smashed += b->swapped() ? 1 : 0;
        // Counted on leaving Playing and again at the win; the higher count stays, in case fewer
        // buildings are found later.
        current_.buildingsSmashed = std::max(current_.buildingsSmashed, smashed);
    }
    if (state == static_cast<int>(State::Win) || state == static_cast<int>(State::Lost)) {
        if (game::UIManager* ui = game::UIManager::Instance()) {
            current_.enemyHealth = ui->enemyHealth;
            current_.playerHealth = ui->playerHealth;
        }
        current_.scoreMultiplier = gm->scoreMultiplierAmount;
        current_.duration = ReadValue<float>("LevelDuration", 0.f);
        current_.won = state == static_cast<int>(State::Win);
        // The fight is tested first, so a loss there is called that whatever the growth. Otherwise
        // growth below zero is told apart from the remaining case.
        if (!current_.won) {
            current_.reason = gm->stateBeforeLosing == State::FightSequence ? "beaten in the fight"
                              : growth < 0                                  ? "lost all growth"
                                                                            : "too many pills";
        } else {
            // A fight lost and then revived still tells how it went.
            current_.reason = current_.revived && !current_.reason.empty() ? "revived, first " + current_.reason : "";
        }
        // The end screens are tapped, so a drag still held must end here.
        ReleaseIfHeld();
    }
    // Has to come last: the branches above still need the previous state.
    lastState_ = state;
}

void Autopilot::Update() {
    game::GameManager* gm = game::GameManager::instance();
    if (!gm) return;
    if (gm->GetInstanceID() != managerId_) {
        // An id of 0 means no manager has been seen, so there is no attempt to close.
        if (managerId_ != 0) EndAttempt();
        managerId_ = gm->GetInstanceID();
        // Leaves recording_ off, so later calls with the same manager stop at the check below and
        // play nothing.
        if (Finished()) return;
        OnNewAttempt();
    }
    if (!recording_) return;
    // Comes before the switch because it resets stateSince_: on the first frame of a state the
    // waits below start from zero.
    Observe();
    ObserveMeta();

    const double since = engine::Time::time() - stateSince_;
    switch (gm->gameState) {
        // Waits 0.6 s at skill 0 and 0.3 s at skill 1. TitleStep and then ShopBeforeStart may
        // claim the frame by returning true; only when both are done is a start button looked for,
        // and with none there the middle of the screen is tapped every half second.
        case State::WaitingToStart:
            if (since > 0.6 - 0.3 * settings.skill && !TitleStep()) {
                if (ShopBeforeStart()) break;  // once the title's popups are answered
                if (PressButton(settings.offers == "decline" ? "CloseButton" : "TryButton") == Press::NotThere &&
                    engine::Time::time() >= nextTap_) {
                    nextTap_ = engine::Time::time() + 0.5;
                    Tap(ScreenCenter());
                }
            }
            break;
        case State::Playing: Steer(); break;
        case State::FightSequence:
        case State::FinishingPunch:
            ReleaseIfHeld();
            FightTaps();
            break;
        case State::Win:
        case State::Lost:
            if (since > 1.0) PressScreens();
            break;
        default: break;
    }
}

// ---- reports ----

std::string Autopilot::Line(const AttemptRecord& a) const {
    // Health below zero is shown as 0 here, while ReportJson writes the raw value.
    return fmt::format(
               "level {0}: {1}{2} | reached end {3} | growth {4:.2f} form {5} | smashed {6} barrels {7} gems {8} pills "
               "{9} | "
               "enemy hp {10:.0f} player hp {11:.0f} | x{12} | revived {13} | multiplier {14} | paid {15} | unlocks "
               "+{16} -{17} | "
               "balance {18} | {19:.1f} s{20}",
               a.level, a.won ? "win" : "loss", a.reason.empty() ? "" : " (" + a.reason + ")",
               a.reachedEnd ? "yes" : "no", a.growth, a.form, a.buildingsSmashed, a.barrels, a.gems, a.pills,
               std::max(0.f, a.enemyHealth), std::max(0.f, a.playerHealth), a.scoreMultiplier, a.revived ? "yes" : "no",
               a.multiplierTaken, a.gemsPaid, a.unlocksTaken.size(), a.unlocksLost.size(), a.balanceAfter, a.duration,
               ShopLine(a)) +
           TitleLine(a);
}

// Revived attempts count under wins or losses as well. The balance is that of the last finished
// attempt, or 0 with none.
std::string Autopilot::Summary() const {
    int wins = 0, revives = 0;
    for (auto& a : attempts) {
        wins += a.won ? 1 : 0;
        revives += a.revived ? 1 : 0;
    }
    return fmt::format("summary: {0} attempts, {1} wins, {2} losses, {3} revives, balance {4}, event hash {5:016x}{6}",
                       attempts.size(), wins, attempts.size() - wins, revives,
                       attempts.empty() ? 0 : attempts.back().balanceAfter, totalHash_, ShopSummary());
}

std::string Autopilot::ReportJson() const {
    nlohmann::json j = nlohmann::json::array();
    for (auto& a : attempts) {
        // The hash is written as hex text because many JSON readers keep numbers as doubles, which
        // cannot hold every 64-bit value.
        j.push_back({{"level", a.level},
                     {"result", a.won ? "win" : "loss"},
                     {"reason", a.reason},
                     {"reachedEnd", a.reachedEnd},
                     {"growth", a.growth},
                     {"form", a.form},
                     {"buildingsSmashed", a.buildingsSmashed},
                     {"barrels", a.barrels},
                     {"gems", a.gems},
                     {"pills", a.pills},
                     {"enemyHealth", a.enemyHealth},
                     {"playerHealth", a.playerHealth},
                     {"scoreMultiplier", a.scoreMultiplier},
                     {"duration", a.duration},
                     {"revived", a.revived},
                     {"multiplierTaken", a.multiplierTaken},
                     {"gemsPaid", a.gemsPaid},
                     {"unlocksTaken", a.unlocksTaken},
                     {"unlocksLost", a.unlocksLost},
                     {"upgradesBought", a.upgradesBought},
                     {"upgradesSpent", a.upgradesSpent},
                     {"offlineClaimed", a.offlineClaimed},
                     {"startedBigger", a.startedBigger},
                     {"rating", a.rating},
                     {"weaponPickups", a.weaponPickups},
                     {"weaponScreenOffered", a.weaponScreenOffered},
                     {"fightDuration", a.fightDuration},
                     {"blastDuration", a.blastDuration},
                     {"balanceAfter", a.balanceAfter},
                     {"liveObjects", a.liveObjects},
                     {"levelObjects", a.levelObjects},
                     {"levelTemplateKept", a.levelTemplateKept},
                     {"shop",
                      {{"visited", a.shopped},
                       {"bought", a.bought},
                       {"spun", a.spun},
                       {"videos", a.videos},
                       {"picked", a.picked},
                       {"spent", a.shopSpent},
                       {"balanceAfter", a.balanceAfterShop}}},
                     {"eventHash", fmt::format("{:016x}", a.eventHash)}});
    }
    return nlohmann::json{{"attempts", j}, {"summary", Summary()}}.dump(2);
}

}  // namespace app
