// The player monster's run: start, steering toward the finger, the follow camera's easing,
// the animation flags, the followers and the water trail.
#include "game/persistence/PlayerPreferences.h"
#include "game/player/Character_Controller.h"

#include <algorithm>

#include "game/persistence/DebugSwitches.h"
#include "game/level/GameManager.h"
#include "game/world/Level.h"
#include "game/meta/CharacterType.h"
#include "game/player/Weapon.h"
#include "platform/anim/Animator.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/input/Input.h"
#include "platform/loop/Time.h"
#include "platform/spline/SplineFollower.h"
#include "platform/ui/EventSystem.h"

namespace game {

using engine::math::Clamp01;
using engine::math::Lerp;

namespace {
// Without a manager or a current level the answer is false, so the water extras stay off.
bool IsWaterLevel() {
    GameManager* gm = GameManager::instance();
    Level* level = gm ? gm->CurrentLevelSettings() : nullptr;
    return level && level->environmentType == EnvironmentType::Water;
}
}  // namespace

engine::FollowStage* Character_Controller::vcamTransposer() const { return vcam ? &vcam->body : nullptr; }
engine::AimStage* Character_Controller::vcamComposer() const { return vcam ? &vcam->aim : nullptr; }

engine::Animator* Character_Controller::Animator() const { return FormAnimator(currentEvolution); }

engine::SplineFollower* Character_Controller::TrackFollower() const { return splineFollower.get(); }

std::shared_ptr<engine::AudioClip> Character_Controller::EndWinRoar() const {
    // The index is checked on each use because the list is empty while no model is on, and
    // currentEvolution keeps its value through that.
    if (currentEvolution < 0 || currentEvolution >= static_cast<int>(characterEvolutions.size())) return nullptr;
    const CharacterEvolutionType* form = characterEvolutions[static_cast<size_t>(currentEvolution)].get();
    return form ? form->endWinRoar : nullptr;
}

engine::Animator* Character_Controller::FormAnimator(int form) const {
    if (form < 0 || form >= static_cast<int>(animators.size())) return nullptr;
    // The form index is used directly on the animators, so a model must carry one animator per
    // form, in the same order as its forms.
    return animators[static_cast<size_t>(form)].get();
}

bool Character_Controller::IsIdling() const {
    engine::Animator* a = Animator();
    return a && a->GetCurrentAnimatorStateInfo(0).IsName("Idle");
}

bool Character_Controller::IsRunning() const {
    engine::Animator* a = Animator();
    return a && a->GetCurrentAnimatorStateInfo(0).IsName("Run");
}

// ---- lifecycle ----

void Character_Controller::Awake() {
    if (toxicWasteAmount) toxicWasteAmount->SetValue(0);
    // Kept as the fixed base for ApplyWalkOnWaterOffset, so applying the water lift twice does not
    // raise the monster twice.
    if (splineFollower) _walkOnWaterOffset = splineFollower->motion.offset;
}

void Character_Controller::Start() {
    if (vcam) {
        // CalculateCamera builds its targets from these saved offsets. Working from the live ones
        // would add the growth again every frame.
        originalCamOffset = vcam->body.followOffset;
        originalCamAimOffset = vcam->aim.trackedObjectOffset;
    }
    if (GameManager* gm = GameManager::instance()) {
        gm->onStartGame.Add(this, &Character_Controller::StartGame);
        gm->reachedEndOfLevel.Add(this, &Character_Controller::ReachedEndOfLevel);
    }
    StartCoroutine(SetPlayerToBeginningOfSpline());
}

void Character_Controller::OnDestroy() {
    // Undoes the subscriptions made in Start, so the manager's events do not call a destroyed
    // monster. The manager may already be gone by then.
    if (GameManager* gm = GameManager::instance()) {
        gm->onStartGame.Remove(this, &Character_Controller::StartGame);
        gm->reachedEndOfLevel.Remove(this, &Character_Controller::ReachedEndOfLevel);
    }
}

engine::Routine Character_Controller::SetPlayerToBeginningOfSpline() {
    // The followers are put at the start of the track a moment after Start, not during it.
    co_await engine::WaitForSeconds(0.05);
    for (auto* follower : {splineFollower.get(), movementFollowTarget.get(), camFollowTarget.get()})
        if (follower) follower->SetPercent(0.0, false);
}

void Character_Controller::Update() {
    GameManager* gm = GameManager::instance();
    if (!gm || gm->gameState != GameManager::GameState::Playing) return;
    CalculateCamera();
    ControlMovement();
}

// ---- the run ----

void Character_Controller::StartGame() {
    // The _gameStarted flag set here keeps a later SetCharacter from putting the growth back to 0
    // in the middle of a run.
    ToggleSplineFollower(true);
    SetRunning(true);
    _gameStarted = true;
}

void Character_Controller::ControlMovement() {
    const engine::Vector2 pointer = engine::Input::mousePosition();
    // A press taken by the UI does not begin a drag. Storing the pointer at the press makes the
    // first travel 0, so the monster does not jump toward the finger.
    if (engine::Input::GetMouseButtonDown(0) && !engine::EventSystem::pointerConsumedThisFrame()) {
        mouseDown = true;
        lastMousePos = engine::Vector3(pointer.x, pointer.y, 0);
    }
    if (engine::Input::GetMouseButtonUp(0)) {
        mouseDown = false;
        return;
    }
    // With no finger down nothing below runs, so the monster also stops closing in on its steering
    // target until the next press.
    if (!mouseDown || !movementFollowTarget || !splineFollower) return;

    engine::Vector2& target = movementFollowTarget->motion.offset;
    // With the default multiplier of 0.02 and a sensitivity of 1, a 50 pixel move asks for 1 unit.
    // The default lerp of 0.3 then moves the target by 0.3, and the rest is dropped because
    // lastMousePos moves on each frame. No frame time is needed here, as the travel is already
    // that of one frame.
    const float travel = (pointer.x - lastMousePos.x) * movementMultiplier * PlayerPreferences::SteeringSensitivity();
    float wantedTarget = std::clamp(target.x + travel, -maxXOffset, maxXOffset);
    target.x = Lerp(target.x, wantedTarget, Clamp01(movementLerpSpeed));
    // Rebuilt before the gap is measured, since the gap is read from the transforms and not from
    // the offsets.
    if (movementFollowTarget->spline()) movementFollowTarget->Rebuild();

    engine::Vector2& monster = splineFollower->motion.offset;
    float gap = movementFollowTarget->transform()->position().x - splineFollower->transform()->position().x;
    // The monster aims at twice the gap, held within the band: with maxXOffset at 6, a gap of 1.5
    // asks for 3, while a gap of 4 asks for 8 and gets 6.
    float wantedMonster = std::clamp(2.f * gap, -maxXOffset, maxXOffset);
    // The clamp stops a long frame from overshooting: at speed 8, 0.02 s gives a factor of 0.16,
    // but 0.2 s would give 1.6 and is cut to 1.
    monster.x = Lerp(monster.x, wantedMonster,
                     Clamp01(static_cast<float>(engine::Time::deltaTime()) * characterMovementLerpSpeed));
    if (splineFollower->spline()) splineFollower->Rebuild();

    lastMousePos = engine::Vector3(pointer.x, pointer.y, 0);
}

void Character_Controller::CalculateCamera() {
    if (!vcam) return;
    const float dt = static_cast<float>(engine::Time::deltaTime());
    const float size = FramingScale();
    engine::Vector3& follow = vcam->body.followOffset;
    // Growth raises the camera and pulls it back, while x keeps its live value. From a saved
    // offset of (0, 5, -10), a size of 2 with both multipliers at 1 aims for y 7 and z -12.
    engine::Vector3 wantedFollow(follow.x, originalCamOffset.y + size * camYScaleMultiplier,
                                 originalCamOffset.z - size * camZScaleMultiplier);
    follow = Lerp(follow, wantedFollow, Clamp01(dt * camLerpSpeed));
    engine::Vector3& aim = vcam->aim.trackedObjectOffset;
    // With aimZScaleMultiplier at its default of 0, growth lifts the aim point but does not move
    // it further ahead.
    engine::Vector3 wantedAim(aim.x, originalCamAimOffset.y + size * aimYScaleMultiplier,
                              originalCamAimOffset.z + size * aimZScaleMultiplier);
    aim = Lerp(aim, wantedAim, Clamp01(dt * camAimLerpSpeed));
}

float Character_Controller::FramingScale() const {
    // Later forms are taller than their growth scale says: frame by the height on screen.
    float ratio = 1.f;
    if (!characterEvolutions.empty() && currentEvolution >= 0 &&
        currentEvolution < static_cast<int>(characterEvolutions.size())) {
        const CharacterEvolutionType* first = characterEvolutions.front().get();
        const CharacterEvolutionType* now = characterEvolutions[static_cast<size_t>(currentEvolution)].get();
        // Both heights must be set, which also rules out a division by zero; otherwise the ratio
        // stays 1 and the growth scale alone decides.
        if (first && now && first->framingHeight > 0.f && now->framingHeight > 0.f)
            ratio = now->framingHeight / first->framingHeight;
    }
    // A first form of 2 m, a current one of 3 m and a growth scale of 1.2 give 1.8.
    return transform()->localScale().y * ratio;
}

float Character_Controller::StandingHeight() const {
    if (currentEvolution < 0 || currentEvolution >= static_cast<int>(characterEvolutions.size())) return 0.f;
    const CharacterEvolutionType* now = characterEvolutions[static_cast<size_t>(currentEvolution)].get();
    // An absolute height, where FramingScale is relative to the first form; 0 means that there is
    // no form to measure.
    return now ? now->framingHeight * transform()->localScale().y : 0.f;
}

void Character_Controller::ReachedEndOfLevel() {
    // Goes to the animators of all forms, since the flag belongs to the monster and not to the
    // form showing now.
    for (auto& a : animators)
        if (a) a->SetBool("Running", false);
    if (IsWaterLevel() && waterTrail) waterTrail->SetActive(false);
    StopFootstepsLoopingSFX();
}

// ---- flags and followers ----

void Character_Controller::SetRunning(bool running) {
    for (auto& a : animators)
        if (a) a->SetBool("Running", running);
}

void Character_Controller::SetDead(bool dead) {
    // Happens for either value: clearing the dead flag does not resume the run. A caller that
    // revives the monster must call SetRunning and ToggleSplineFollower afterwards.
    SetRunning(false);
    for (auto& a : animators)
        if (a) a->SetBool("Dead", dead);
    ToggleSplineFollower(false);
    // Dying ends the blinking and switches the body parts back on, so the monster is not left half
    // hidden.
    if (dead) SetInvincible(false);
}

void Character_Controller::ToggleSplineFollower(bool on) {
    for (auto* follower : {splineFollower.get(), movementFollowTarget.get(), camFollowTarget.get()})
        if (follower) follower->SetFollow(on);
    if ((IsWaterLevel() || DebugSwitches::ToggleWaterTrail()) && waterTrail) waterTrail->SetActive(on);
}

void Character_Controller::ApplyWalkOnWaterOffset() {
    if (!splineFollower) return;
    bool walks = (_character && _character->WalkOnWater()) || DebugSwitches::UACharacterWalkOnWater();
    // The whole offset is replaced, including the sideways part that steering wrote. On water a
    // base of (0, 0) becomes (0, 2); elsewhere the base comes back, even for a character that
    // walks on water.
    splineFollower->motion.offset =
        walks && IsWaterLevel() ? _walkOnWaterOffset + engine::Vector2(0, 2) : _walkOnWaterOffset;
    if (splineFollower->spline()) splineFollower->Rebuild();
}

}  // namespace game
