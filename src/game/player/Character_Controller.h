#pragma once
// The player monster: runs along the track on spline followers, steers toward the finger within
// its band, eats barrels, gems and pills, grows and morphs between its three forms, wears its
// character's model and weapon, blinks while invincible.
#include <cstdint>
#include <memory>
#include <vector>

#include "game/audio/SFXManager.h"
#include "game/foundation/ScriptableData.h"
#include "game/foundation/ScriptableEvent.h"
#include "game/player/CharacterEvolutionType.h"
#include "game/player/PlayerCharacterType.h"
#include "game/world/PlayerMonster.h"
#include "platform/core/Math.h"
#include "platform/loop/MonoBehaviour.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"

namespace engine {
class SplineFollower;
class CapsuleCollider;
class VirtualCamera;
class Animator;
struct FollowStage;
struct AimStage;
}  // namespace engine

namespace game {

class CharacterType;
class CharacterTypeEvent;
class UnlockableWeapon;
class Weapon;

class Character_Controller : public engine::MonoBehaviour, public IFootstepLoopHolder, public PlayerMonster {
public:
    ENGINE_TYPE_NAME(Character_Controller)
    ENGINE_REFERENCES(engine::MonoBehaviour, _skin, _renderers, splineFollower, movementFollowTarget, camFollowTarget,
                      coll, vcam, characterEvolutions, animators, pickUpToxicParticle, pickUpPillParticle,
                      pickUpGemParticle, footstepsLooping, waterTrail, weapon)

    engine::Vector2 _walkOnWaterOffset{0};
    engine::Ref<PlayerCharacterType> _skin;
    std::vector<engine::Ref<engine::Renderer>> _renderers;
    bool _gameStarted = false;
    bool mouseDown = false;
    bool _isInvincible = false;
    float _startInvincibleTime = 0;
    engine::Ref<engine::SplineFollower> splineFollower;
    engine::Ref<engine::SplineFollower> movementFollowTarget;
    engine::Ref<engine::SplineFollower> camFollowTarget;
    float movementMultiplier = 0.02f;
    float movementLerpSpeed = 0.3f;
    float maxXOffset = 6.f;
    engine::Vector3 lastMousePos{0};
    float characterMovementLerpSpeed = 8.f;
    engine::Ref<engine::CapsuleCollider> coll;
    FloatScriptableData* toxicWasteAmount = nullptr;
    ScriptableEvent<>* onPillCollected = nullptr;
    std::uint32_t collectables = 0, moneyPickUps = 0, badPickUps = 0;
    engine::Vector3 targetScale{1, 1, 1};
    float incrementScaleAmount = 0.1f;
    float punchScaleMultiplier = 0.2f;
    // A pill flashes the monster (its materials glow, fading over the seconds) and squeezes it.
    float pillFlashSeconds = 0.4f;
    float pillFlashStrength = 0.8f;
    float pillShrinkPunch = 0.3f;
    engine::Ref<engine::VirtualCamera> vcam;
    // The follow and aim stages of `vcam` (null without a camera).
    engine::FollowStage* vcamTransposer() const;
    engine::AimStage* vcamComposer() const;
    engine::Vector3 originalCamOffset{0};
    engine::Vector3 originalCamAimOffset{0};
    float camYScaleMultiplier = 1.f, camZScaleMultiplier = 1.f, aimYScaleMultiplier = 1.f;
    // The run camera also looks further ahead as the monster grows, so the track ahead shows above its head.
    float aimZScaleMultiplier = 0.f;
    float camLerpSpeed = 2.f, camAimLerpSpeed = 2.f;
    std::vector<engine::Ref<CharacterEvolutionType>> characterEvolutions;
    int currentEvolution = 0;
    int amountRequiredToReachSecondEvolution = 10;
    int amountRequiredToReachThirdEvolution = 20;
    float morphSpeed = 6.f;
    std::vector<std::shared_ptr<engine::Material>> currentEvolutionMaterials;
    std::vector<std::shared_ptr<engine::Material>> previousCharacterEvolutionMaterials;
    std::vector<engine::Ref<engine::Animator>> animators;
    engine::Ref<engine::GameObject> pickUpToxicParticle, pickUpPillParticle, pickUpGemParticle;  // templates
    float invincibleDuration = 2.f;
    float timeBetweenBlink = 0.15f;
    engine::Ref<engine::GameObject> footstepsLooping;
    engine::Ref<engine::GameObject> waterTrail;
    engine::Ref<Weapon> weapon;
    CharacterTypeEvent* onCharacterChanged = nullptr;

    CharacterType* Character() const override { return _character; }
    bool IsMorphing() const override { return _isMorphing; }
    engine::Animator* Animator() const override;
    bool IsIdling() const override;
    bool IsRunning() const override;
    engine::SplineFollower* TrackFollower() const override;
    int CurrentEvolution() const override { return currentEvolution; }
    std::shared_ptr<engine::AudioClip> EndWinRoar() const override;

    // Lifecycle.
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnDestroy() override;

    // Movement (run start, flags, followers).
    void StartGame();
    void SetRunning(bool running) override;
    void SetDead(bool dead) override;
    void ToggleSplineFollower(bool on) override;
    engine::Routine SetPlayerToBeginningOfSpline();
    void ControlMovement();
    void CalculateCamera();
    // The growth scale times how much taller the current form stands than the first one.
    float FramingScale() const;
    // How tall the monster stands now (metres): its current form at its growth scale.
    float StandingHeight() const override;
    void ReachedEndOfLevel();

    // Pickups, growth and evolution.
    void ConsumedToxicBarrel(engine::Vector3 pos);
    void CollectedMoney(engine::Vector3 pos);
    void ConsumedPill(engine::Vector3 pos);
    void ScaleUp();
    void CheckEvolution(bool run = true);
    void SwapEvolution(int evolutionPhaseNo, int previousCharacterPhase, bool run = true);
    engine::Routine MorphEvolution(int previousCharacterPhase, bool run);
    engine::Routine DemorphNextCharacter(int previousCharacterPhase, bool run);
    void UpdateEvolutionProgressBar();
    void SetCharacter(CharacterType* character) override;
    void GetCurrentCharacterMaterials(int evolutionPhaseNo);
    void SetUpProperCharacterGO();
    void EquipWeapon(UnlockableWeapon* w) override;
    std::string CharacterName() const;
    void StartBigger();
    void StartTry();
    void GoToLastEvolution(bool run, float wasteBonusIfAlreadyBig) override;
    void SetInvincible(bool invincible) override;
    engine::Routine InvincibleRoutine();
    engine::Routine PillFlash();
    float _pillFlashLeft = 0;
    std::int64_t _pillFlashFrame = -10;
    std::vector<std::pair<std::shared_ptr<engine::Material>, engine::Color>> _pillGlow;  // with their own emission

    // Weapons and footsteps.
    void SwapWeaponTarget();
    void StopFootstepsLoopingSFX();
    engine::Ref<engine::GameObject>& FootstepsLoopSlot() override { return footstepsLooping; }

    // The growth amount (0 when the value is not wired).
    float Growth() const;

private:
    // A pickup touched twice in one step (two colliders) is eaten once; its own Collectible
    // may already have asked for its destruction, which must not stop the monster eating it.
    bool AlreadyEaten(engine::GameObject* touched);
    std::vector<engine::ObjectId> _eatenThisStep;
    std::int64_t _eatenStep = -1;
    void SetGrowth(float amount);
    void GrowSteps(float steps);
    void SpawnEffect(const engine::Ref<engine::GameObject>& effect, const engine::Vector3& pos);
    void SetFormActive(int form, bool active);
    engine::Animator* FormAnimator(int form) const;
    // Sets "Push" towards `target` on every material that has it; true once every such
    // material is past `doneAt` (towards the target).
    bool MorphStep(const std::vector<std::shared_ptr<engine::Material>>& materials, float factor, float target,
                   float doneAt);
    static float NoiseScaleFactor(const std::vector<std::shared_ptr<engine::Material>>& materials);
    static void SetPush(const std::vector<std::shared_ptr<engine::Material>>& materials, float push);
    void ApplyWalkOnWaterOffset();

    CharacterType* _character = nullptr;
    bool _isMorphing = false;
    engine::RoutineHandle _blinkRoutine;
};

}  // namespace game
