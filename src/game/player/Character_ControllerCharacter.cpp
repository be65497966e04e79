// The player monster's character: putting a model on, its forms' materials and renderers, the
// weapon in its hand, the growth boosts and the blinking invincibility.
#include "game/audio/SFXManager.h"
#include "game/audio/TransformExtensions.h"
#include "game/meta/CharacterType.h"
#include "game/meta/UnlockableEvent.h"
#include "game/meta/UnlockableWeapon.h"
#include "game/player/Character_Controller.h"
#include "game/world/FollowTarget.h"
#include "game/player/Weapon.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/loop/Time.h"

namespace game {

namespace {
// Each renderer of a spawned model gets its own materials: the morph writes "Push" on them,
// and the template (and every other copy of it) must stay as authored.
void MakeMaterialsUnique(engine::GameObject* root) {
    // Two renderers that shared a material end up with separate copies, so a change meant for the
    // whole form has to reach each of them. Empty slots stay empty.
    for (engine::Renderer* r : root->GetComponentsInChildren<engine::Renderer>(true))
        for (auto& m : r->materials)
            if (m) m = std::make_shared<engine::Material>(*m);
}
}  // namespace

void Character_Controller::SetFormActive(int form, bool active) {
    if (form < 0 || form >= static_cast<int>(characterEvolutions.size())) return;
    if (auto& f = characterEvolutions[static_cast<size_t>(form)]) f->gameObject()->SetActive(active);
}

void Character_Controller::SetCharacter(CharacterType* character) {
    // Read first, because the weapon is fitted again at the end to a hand of the new model.
    UnlockableWeapon* carried = weapon ? weapon->WeaponData() : nullptr;
    _character = character;
    // Looks for every model under the monster instead of relying on _skin, so one placed there by
    // other means goes too.
    for (PlayerCharacterType* old : GetComponentsInChildren<PlayerCharacterType>(true))
        engine::Object::Destroy(old->gameObject());
    _skin = nullptr;
    // Emptied before the template is checked: if there is no model, the index checks in the other
    // methods find no form and return null or 0.
    animators.clear();
    characterEvolutions.clear();
    engine::GameObject* skinTemplate = character ? character->Skin() : nullptr;
    PlayerCharacterType* model = skinTemplate ? skinTemplate->GetComponent<PlayerCharacterType>() : nullptr;
    if (!model) {
        engine::Debug::LogErrorFormat("Character '{0}' has no model template", character ? character->name : "none");
        return;
    }
    PlayerCharacterType* copy = engine::Instantiate(model, transform());
    // Must come before the materials are collected below, or the lists would point at the
    // template's own materials.
    MakeMaterialsUnique(copy->gameObject());
    _skin = copy;
    // The order found here is the form index that FormAnimator uses.
    for (engine::Animator* a : copy->GetComponentsInChildren<engine::Animator>(true)) animators.push_back(a);
    characterEvolutions = copy->characterEvolutionTypes;
    // GetCurrentCharacterMaterials only appends to this list, so the old model's materials have to
    // be dropped here.
    currentEvolutionMaterials.clear();
    GetCurrentCharacterMaterials(currentEvolution);
    // currentEvolution is not reset, so a new character appears in the form the old one had
    // reached.
    SetUpProperCharacterGO();
    ApplyWalkOnWaterOffset();
    // Needs the new forms in place, because it searches the current one for its weapon point.
    EquipWeapon(carried);
    // Only a monster still waiting in its first form starts from 0; growth gained in a run or by a
    // boost survives the change.
    if (!_gameStarted && currentEvolution == 0) SetGrowth(0);
    // Raised last, so listeners find the model, materials and weapon already in place. A character
    // without a model never gets this far.
    if (onCharacterChanged) onCharacterChanged->Invoke(character);
}

void Character_Controller::GetCurrentCharacterMaterials(int evolutionPhaseNo) {
    // A form change mid-blink must not leave the outgoing form's parts switched off.
    for (auto& r : _renderers)
        if (r) r->SetEnabled(true);
    _renderers.clear();
    // The renderer list is already empty here, so an invalid form leaves nothing to blink.
    if (evolutionPhaseNo < 0 || evolutionPhaseNo >= static_cast<int>(characterEvolutions.size())) return;
    auto& form = characterEvolutions[static_cast<size_t>(evolutionPhaseNo)];
    if (!form) return;
    engine::GameObject* g = form->gameObject();
    // Only skinned renderers join the blinking list. Plain mesh parts below add their materials
    // for the morph but stay visible.
    for (engine::SkinnedMeshRenderer* r : g->GetComponentsInChildren<engine::SkinnedMeshRenderer>(true)) {
        _renderers.push_back(r);
        for (auto& m : r->materials) currentEvolutionMaterials.push_back(m);
    }
    for (engine::MeshRenderer* r : g->GetComponentsInChildren<engine::MeshRenderer>(true))
        for (auto& m : r->materials) currentEvolutionMaterials.push_back(m);
}

void Character_Controller::SetUpProperCharacterGO() {
    // Exactly one form is left on, or none if currentEvolution is outside the list.
    for (int i = 0; i < static_cast<int>(characterEvolutions.size()); ++i) SetFormActive(i, i == currentEvolution);
}

std::string Character_Controller::CharacterName() const {
    if (currentEvolution < 0 || currentEvolution >= static_cast<int>(characterEvolutions.size())) return {};
    auto& form = characterEvolutions[static_cast<size_t>(currentEvolution)];
    return form ? form->CharacterName() : std::string();
}

// ---- weapon and footsteps ----

void Character_Controller::EquipWeapon(UnlockableWeapon* w) {
    if (!weapon) return;
    if (!w || !w->WeaponTemplate()) {
        // The holder remembers what it was given, so a later change of character keeps the
        // hand empty instead of bringing back the previous weapon.
        weapon->SetWeaponData(w);
        weapon->gameObject()->SetActive(false);
        return;
    }
    // The follow target is set before the weapon is switched on, so it does not appear while still
    // tied to the previous form.
    SwapWeaponTarget();
    weapon->gameObject()->SetActive(true);
    weapon->SetWeaponAsset(w);
}

void Character_Controller::SwapWeaponTarget() {
    if (!weapon || !weapon->followTarget) return;
    if (currentEvolution < 0 || currentEvolution >= static_cast<int>(characterEvolutions.size())) return;
    auto& form = characterEvolutions[static_cast<size_t>(currentEvolution)];
    if (!form) return;
    // Assigned even when the search finds nothing, so the weapon does not go on following a point
    // on another form.
    weapon->followTarget->targetToFollow = TransformExtensions::FindDeepChild(form->transform(), "Weapon Pos");
}

void Character_Controller::StopFootstepsLoopingSFX() {
    if (!footstepsLooping) return;
    if (SFXManager* sfx = SFXManager::Instance()) sfx->StopLoopingSFX(footstepsLooping.get());
    // Cleared even without an SFXManager; a second call then returns at the first check.
    footstepsLooping = nullptr;
}

// ---- boosts ----

void Character_Controller::StartBigger() {
    // One past the threshold: with the default of 10 the growth becomes 11. It is written first
    // because the steps below read it back through Growth().
    SetGrowth(static_cast<float>(amountRequiredToReachSecondEvolution + 1));
    GrowSteps(Growth());
    ScaleUp();
    CheckEvolution(false);
}

void Character_Controller::StartTry() {
    // The same sequence with the third form's threshold, so the default of 20 gives 21.
    SetGrowth(static_cast<float>(amountRequiredToReachThirdEvolution + 1));
    GrowSteps(Growth());
    ScaleUp();
    CheckEvolution(true);
}

void Character_Controller::GoToLastEvolution(bool run, float wasteBonusIfAlreadyBig) {
    const float T = static_cast<float>(amountRequiredToReachThirdEvolution);
    // Exactly on the threshold still counts as not there yet: with a threshold of 20, a growth of
    // 20 is raised to 21 and the form is checked.
    if (Growth() <= T) {
        SetGrowth(T + 1);
        // GrowSteps is given the full amount and not a difference, so the scale goes back to 1
        // first.
        targetScale = engine::Vector3(1);
        GrowSteps(T + 1);
        ScaleUp();
        CheckEvolution(run);
        return;
    }
    targetScale = engine::Vector3(1);
    // Already past the threshold, so only the size changes: a growth of 25 with a bonus of 5 asks
    // for 30 steps. The stored growth is not set here and no form check follows.
    GrowSteps(Growth() + wasteBonusIfAlreadyBig);
}

// ---- invincibility ----

void Character_Controller::SetInvincible(bool invincible) {
    // Asking again while already invincible changes nothing, so the time is neither restarted nor
    // extended.
    if (_isInvincible == invincible) return;
    StopCoroutine(_blinkRoutine);
    _isInvincible = invincible;
    if (invincible) {
        // Set before the routine starts, since its loop condition reads it.
        _startInvincibleTime = static_cast<float>(engine::Time::time());
        _blinkRoutine = StartCoroutine(InvincibleRoutine());
        return;
    }
    // The blinking may stop on an off beat, so the parts are switched on explicitly.
    for (auto& r : _renderers)
        if (r) r->SetEnabled(true);
}

engine::Routine Character_Controller::InvincibleRoutine() {
    // With the defaults of 2 s and 0.15 s the parts flip at about 0, 0.15 and so on up to 1.95,
    // and the loop ends at the next check, near 2.1 s.
    while (engine::Time::time() - _startInvincibleTime < invincibleDuration) {
        // The list is read anew on each beat, so after a change of form the new form's parts do
        // the blinking.
        for (auto& r : _renderers)
            if (r) r->SetEnabled(!r->enabled());
        co_await engine::WaitForSeconds(timeBetweenBlink);
    }
    _blinkRoutine = {};  // this routine ends here: switching off must not stop it from inside
    SetInvincible(false);
}

}  // namespace game
