// The player monster's pickups, growth and evolution: barrels, gems and pills change the growth
// amount and the scale; crossing a threshold morphs the monster into another form.
#include <algorithm>
#include <cmath>

#include "game/persistence/PlayerPreferences.h"
#include "game/audio/SFXManager.h"
#include "game/player/Character_Controller.h"
#include "game/level/GameHud.h"
#include "game/world/Collectible.h"
#include "platform/anim/Animator.h"
#include "platform/loop/Time.h"
#include "platform/physics/Collider.h"
#include "platform/pool/Pool.h"
#include "platform/sdk/Haptics.h"
#include "platform/tween/Shortcuts.h"

namespace game {

namespace {
// Growth units of the pickups.
constexpr float kBarrelGrowth = 1.0f;
constexpr float kGemGrowth = 0.625f;
constexpr float kPillGrowth = 1.0f;
constexpr float kGrowthEffectLifetime = 1.f;
// Squash and stretch on growth.
constexpr float kPunchDuration = 0.3f;
constexpr int kPunchVibrato = 5;
constexpr float kPunchElasticity = 1.f;
// The morph-out is done once "Push" reaches this, the morph-in once it falls to that.
constexpr float kMorphOutDone = 0.9f;
constexpr float kMorphInDone = 0.1f;
// The new form starts forming when the old one is half gone, and the old one keeps dissolving
// while the new one forms: a cross-fade, so the monster's outline never leaves the screen.
constexpr float kMorphCrossover = 0.5f;

bool InMask(std::uint32_t mask, int layer) { return layer >= 0 && layer < 32 && (mask & (1u << layer)) != 0; }
}  // namespace

float Character_Controller::Growth() const { return toxicWasteAmount ? toxicWasteAmount->Value() : 0.f; }

void Character_Controller::SetGrowth(float amount) {
    if (toxicWasteAmount) toxicWasteAmount->SetValue(amount);
}

void Character_Controller::GrowSteps(float steps) {
    for (int i = 0; steps > static_cast<float>(i); ++i) targetScale += engine::Vector3(incrementScaleAmount);
}

void Character_Controller::SpawnEffect(const engine::Ref<engine::GameObject>& effect, const engine::Vector3& pos) {
    if (!effect) return;
    if (engine::GameObject* copy = engine::Pool::Spawn(effect.get(), pos, engine::Quaternion(1, 0, 0, 0)))
        engine::Pool::Despawn(copy, kGrowthEffectLifetime);
}

// ---- contacts ----

bool Character_Controller::AlreadyEaten(engine::GameObject* touched) {
    if (_eatenStep != engine::Time::fixedStepCount()) {
        _eatenStep = engine::Time::fixedStepCount();
        _eatenThisStep.clear();
    }
    engine::ObjectId id = touched->GetInstanceID();
    if (std::find(_eatenThisStep.begin(), _eatenThisStep.end(), id) != _eatenThisStep.end()) return true;
    // An invincible monster leaves pills where they are: they are not eaten.
    if (!(_isInvincible && InMask(badPickUps, touched->layer) && !InMask(collectables | moneyPickUps, touched->layer)))
        _eatenThisStep.push_back(id);
    return false;
}

namespace {
// The pickup goes the way it would on its own: its collect effect and sound leave it and play out.
// Whichever collider the contact reaches first, the eaten pickup looks eaten.
void Eat(engine::GameObject* pickup) {
    if (auto* collectible = pickup->GetComponent<Collectible>())
        collectible->Collect();
    else
        engine::Object::Destroy(pickup);
}
}  // namespace

void Character_Controller::OnTriggerEnter(engine::Collider* other) {
    if (!other) return;
    engine::GameObject* touched = other->gameObject();
    const int layer = touched->layer;
    if ((InMask(collectables | moneyPickUps | badPickUps, layer)) && AlreadyEaten(touched)) return;
    const engine::Vector3 pos = touched->transform()->position();
    if (InMask(collectables, layer)) {
        ConsumedToxicBarrel(pos);
        Eat(touched);
        return;
    }
    if (InMask(moneyPickUps, layer)) {
        CollectedMoney(pos);
        Eat(touched);
        return;
    }
    if (_isInvincible) return;
    if (InMask(badPickUps, layer)) {
        ConsumedPill(pos);
        Eat(touched);
    }
}

void Character_Controller::ConsumedToxicBarrel(engine::Vector3 pos) {
    if (SFXManager* sfx = SFXManager::Instance()) sfx->CollectGemSFX();
    engine::Haptics::LightTap();
    targetScale += engine::Vector3(incrementScaleAmount);
    ScaleUp();
    SpawnEffect(pickUpToxicParticle, pos);
    SetGrowth(Growth() + kBarrelGrowth);
    CheckEvolution(true);
}

void Character_Controller::CollectedMoney(engine::Vector3 pos) {
    engine::Haptics::LightTap();
    targetScale += engine::Vector3(incrementScaleAmount * 0.5f);
    ScaleUp();
    SetGrowth(Growth() + kGemGrowth);
    CheckEvolution(true);
    if (GameHud* ui = GameHud::Current()) ui->CollectCoin();
    if (SFXManager* sfx = SFXManager::Instance()) sfx->CollectGemSFX();
    SpawnEffect(pickUpGemParticle, pos);
}

void Character_Controller::ConsumedPill(engine::Vector3 pos) {
    engine::Haptics::LightTap();
    if (GameHud* ui = GameHud::Current())
        if (ui->hitVignette && PlayerPreferences::HitFlashesOn()) ui->hitVignette->SetTrigger("Hit");
    // Never below the smallest size, even from a half step a gem left.
    if (targetScale.x > 1.f)
        targetScale = glm::max(targetScale - engine::Vector3(incrementScaleAmount), engine::Vector3(1));
    else
        targetScale = engine::Vector3(1);
    // The shrink shows: the monster squeezes below its new size and springs back, glowing.
    engine::Transform* t = transform();
    engine::DOComplete(t);
    t->SetLocalScale(targetScale);
    engine::DOPunchScale(t, t->localScale() * -pillShrinkPunch, kPunchDuration, kPunchVibrato, kPunchElasticity);
    StartCoroutine(PillFlash());
    SpawnEffect(pickUpPillParticle, pos);
    // Listeners see the drop below zero (the game state machine's loss on lost progress).
    SetGrowth(Growth() - kPillGrowth);
    if (Growth() < 0.f) SetGrowth(0.f);
    if (onPillCollected) onPillCollected->Invoke();
    CheckEvolution(true);
}

engine::Routine Character_Controller::PillFlash() {
    // One glow at a time: a pill during the glow starts it again from the materials' own colours.
    if (_pillGlow.empty())
        for (auto& m : currentEvolutionMaterials)
            if (m) _pillGlow.emplace_back(m, m->GetColor("_EmissionColor", engine::Color::Black()));
    const float seconds = pillFlashSeconds > 0 ? pillFlashSeconds : 0.01f;
    // Running: a glow that went on last frame (a routine stopped with its component does not count).
    const bool running = _pillFlashLeft > 0 && engine::Time::frameCount() - _pillFlashFrame <= 1;
    _pillFlashLeft = seconds;
    if (running) co_return;
    while (_pillFlashLeft > 0) {
        _pillFlashFrame = engine::Time::frameCount();
        const float k = pillFlashStrength * (_pillFlashLeft / seconds);
        for (auto& [m, own] : _pillGlow)
            m->SetColor("_EmissionColor",
                        {own.r + (1.f - own.r) * k, own.g + (1.f - own.g) * k, own.b + (1.f - own.b) * k, 1});
        co_await engine::NextFrame();
        _pillFlashLeft -= static_cast<float>(engine::Time::deltaTime());
    }
    for (auto& [m, own] : _pillGlow) m->SetColor("_EmissionColor", own);
    _pillGlow.clear();
}

void Character_Controller::ScaleUp() {
    engine::Transform* t = transform();
    engine::DOComplete(t);
    t->SetLocalScale(targetScale);
    engine::DOPunchScale(t, t->localScale() * punchScaleMultiplier, kPunchDuration, kPunchVibrato, kPunchElasticity);
}

// ---- evolution ----

void Character_Controller::UpdateEvolutionProgressBar() {
    float needed = currentEvolution == 0   ? static_cast<float>(amountRequiredToReachSecondEvolution)
                   : currentEvolution == 1 ? static_cast<float>(amountRequiredToReachThirdEvolution)
                                           : 0.f;
    if (GameHud* ui = GameHud::Current()) ui->UpdateEvolutionProgressBar(Growth(), needed, currentEvolution);
}

void Character_Controller::CheckEvolution(bool run) {
    UpdateEvolutionProgressBar();
    if (_isMorphing) return;
    const float g = Growth();
    const auto S = static_cast<float>(amountRequiredToReachSecondEvolution);
    const auto T = static_cast<float>(amountRequiredToReachThirdEvolution);
    bool toThird = false;
    if (currentEvolution != 0) {
        if (g < S) SwapEvolution(0, currentEvolution, run);
        toThird = currentEvolution == 1;
    }
    if (!toThird) {
        if (g > S && g < T) SwapEvolution(1, currentEvolution, run);
        if (currentEvolution == 2) return;
    }
    if (g > T) SwapEvolution(2, currentEvolution, run);
}

void Character_Controller::SwapEvolution(int evolutionPhaseNo, int previousCharacterPhase, bool run) {
    _isMorphing = true;
    previousCharacterEvolutionMaterials = currentEvolutionMaterials;
    currentEvolutionMaterials.clear();
    GetCurrentCharacterMaterials(evolutionPhaseNo);
    currentEvolution = evolutionPhaseNo;
    StartCoroutine(MorphEvolution(previousCharacterPhase, run));
    // Growing into the next form roars.
    if (evolutionPhaseNo > previousCharacterPhase && evolutionPhaseNo < static_cast<int>(characterEvolutions.size()))
        if (const CharacterEvolutionType* form = characterEvolutions[static_cast<size_t>(evolutionPhaseNo)].get())
            if (form->endWinRoar)
                if (SFXManager* sfx = SFXManager::Instance()) sfx->PlaySFX(form->endWinRoar);
    if (GameHud* ui = GameHud::Current())
        ui->SwapEvolution(evolutionPhaseNo, previousCharacterPhase >= evolutionPhaseNo);
}

float Character_Controller::NoiseScaleFactor(const std::vector<std::shared_ptr<engine::Material>>& materials) {
    return materials.empty() || !materials.front() ? 1.f : materials.front()->GetFloat("NoiseScaleFactor", 1.f);
}

void Character_Controller::SetPush(const std::vector<std::shared_ptr<engine::Material>>& materials, float push) {
    for (auto& m : materials)
        if (m && m->HasFloat("Push")) m->SetFloat("Push", push);
}

bool Character_Controller::MorphStep(const std::vector<std::shared_ptr<engine::Material>>& materials, float factor,
                                     float target, float doneAt) {
    // At growth 0 the tiling would be infinite: the pattern then keeps the factor's own scale.
    const float g = Growth();
    const float tiling = factor / (g > 1e-3f ? g : 1.f);
    const float t = static_cast<float>(engine::Time::deltaTime()) * morphSpeed;
    bool done = false;
    for (auto& m : materials) {
        if (!m || !m->HasFloat("Push")) continue;
        m->SetVector("NoiseTiling", engine::Vector4(tiling, tiling, 0, 0));
        float push = engine::math::Lerp(m->GetFloat("Push"), target, t);
        m->SetFloat("Push", push);
        if (target > doneAt ? push >= doneAt : push <= doneAt) done = true;
    }
    return done;
}

engine::Routine Character_Controller::MorphEvolution(int previousCharacterPhase, bool run) {
    const float factor = NoiseScaleFactor(previousCharacterEvolutionMaterials);
    bool done = false;
    for (;;) {
        co_await engine::WaitForEndOfFrame();
        if (done) break;
        done = MorphStep(previousCharacterEvolutionMaterials, factor, 1.f, kMorphCrossover);
    }
    SetPush(currentEvolutionMaterials, kMorphCrossover);
    SetFormActive(currentEvolution, true);
    engine::Animator* previous = FormAnimator(previousCharacterPhase);
    engine::Animator* next = Animator();
    if (previous && next && previous != next) {
        for (const char* flag : {"Running", "Dead", "Victory"}) next->SetBool(flag, previous->GetBool(flag));
        engine::AnimatorStateInfo state = previous->GetCurrentAnimatorStateInfo(0);
        // A looping state carries on within its pass; a finished one (a fall) stays finished.
        float t =
            state.loop ? state.normalizedTime - std::floor(state.normalizedTime) : std::min(state.normalizedTime, 1.f);
        if (!state.name.empty()) next->Play(state.name, 0, t);
    }
    SwapWeaponTarget();
    StopFootstepsLoopingSFX();
    StartCoroutine(DemorphNextCharacter(previousCharacterPhase, run));
}

engine::Routine Character_Controller::DemorphNextCharacter(int previousCharacterPhase, bool run) {
    SetRunning(run);
    const float factor = NoiseScaleFactor(currentEvolutionMaterials);
    const float previousFactor = NoiseScaleFactor(previousCharacterEvolutionMaterials);
    // A material both forms share follows the new form.
    std::vector<std::shared_ptr<engine::Material>> fading;
    for (auto& mat : previousCharacterEvolutionMaterials)
        if (std::find(currentEvolutionMaterials.begin(), currentEvolutionMaterials.end(), mat) ==
            currentEvolutionMaterials.end())
            fading.push_back(mat);
    const bool other = previousCharacterPhase != currentEvolution;
    bool done = false, gone = !other || fading.empty();
    if (gone && other) {
        SetFormActive(previousCharacterPhase, false);
        SetRunning(run);
    }
    for (;;) {
        co_await engine::WaitForEndOfFrame();
        if (!gone && MorphStep(fading, previousFactor, 1.f, kMorphOutDone)) {
            SetPush(fading, 1.f);
            SetFormActive(previousCharacterPhase, false);
            SetRunning(run);  // a form put away forgets its flags
            gone = true;
        }
        if (done && gone) break;
        done = done || MorphStep(currentEvolutionMaterials, factor, 0.f, kMorphInDone);
    }
    SetPush(currentEvolutionMaterials, 0.f);
    _isMorphing = false;
}

}  // namespace game
