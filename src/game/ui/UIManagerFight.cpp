// The HUD's fight overlay: names and bars, hits with floating damage numbers and emotes, the
// finish-him gauge and the brutality banner.
#include "game/ui/UIManager.h"

#include <algorithm>

#include "game/persistence/DebugSwitches.h"
#include "game/level/Boss_Controller.h"
#include "game/level/GameManager.h"
#include "game/meta/CharacterType.h"
#include "game/player/Character_Controller.h"
#include "platform/anim/Animator.h"
#include "platform/core/Random.h"
#include "platform/pool/Pool.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UITweens.h"

namespace game {

namespace {
// Null both for an unset object and for one without an Animator, so callers test the result before
// setting a trigger.
engine::Animator* AnimatorOf(const engine::Ref<engine::GameObject>& g) {
    return g ? g->GetComponent<engine::Animator>() : nullptr;
}
}  // namespace

// Sets up the overlay in three steps: names and colours, visibility, then health. The health
// numbers are worked out from the bars' current fill, so a caller who wants full bars must fill
// them before this call.
void UIManager::OpenFightUI(int enemyHp, int playerHp) {
    GameManager* gm = GameManager::instance();
    Character_Controller* player = gm ? gm->charCon.get() : nullptr;
    if (player) {
        if (playerName) playerName->text = player->CharacterName();
        // The colour comes from the character's type, so without one the label keeps the colour it
        // has.
        if (playerName && player->Character()) playerName->color = player->Character()->nameTagColor;
    }
    BossType* enemy = gm && gm->boss ? gm->boss->currentBoss.get() : nullptr;
    if (enemy && enemy->baseCharacterType) {
        if (enemyName) {
            // A boss's own display name wins; an empty one falls back to the name of the character
            // type it is built on.
            enemyName->text = enemy->displayName.empty() ? enemy->baseCharacterType->t_name : enemy->displayName;
            enemyName->color = enemy->baseCharacterType->nameTagColor;
        }
    }
    if (endFightUI) endFightUI->SetActive(true);
    // Hints for players stay out of promotional footage.
    if (tapFast) tapFast->SetActive(!DebugSwitches::CaptureMode());
    if (upgradeProgressBarContainer) upgradeProgressBarContainer->SetActive(false);
    // A fight restarted by a revive keeps the enemy's bar where it was; its number follows the bar
    // instead of showing full health again (the first fight starts with full bars).
    beginningEnemyHealth = static_cast<float>(enemyHp);
    beginningPlayerHealth = static_cast<float>(playerHp);
    // With enemyHp 2000 and the bar at 0.4 the fight goes on at 800. The clamp covers a bar that
    // was driven outside 0 to 1, and a missing bar counts as full.
    enemyHealth =
        beginningEnemyHealth * (enemyHealthBarFill ? std::clamp(enemyHealthBarFill->fillAmount, 0.f, 1.f) : 1.f);
    playerHealth =
        beginningPlayerHealth * (playerHealthBarFill ? std::clamp(playerHealthBarFill->fillAmount, 0.f, 1.f) : 1.f);
    // Rounded before formatting, so values below 1000 show no decimals: 812.4 reads 812, while
    // 1500 reads 1.5K.
    KMBMaker(healthLeftEnemy.get(), static_cast<float>(RoundToNearestTenth(enemyHealth)));
    KMBMaker(healthLeftPlayer.get(), static_cast<float>(RoundToNearestTenth(playerHealth)));
}

// The bar and the number take separate inputs: fillAmount is the bar's new target, attackAmount is
// subtracted from the health kept here. The caller must keep the two in step.
void UIManager::HitEnemy(float fillAmount, float attackAmount) {
    // Health counts in hundredths of the attack's unit: an attack of 0.25 takes off 25.
    float damage = attackAmount * 100.f;
    // The stored value may fall below zero; just the displayed number is held at zero.
    enemyHealth -= damage;
    if (enemyHealthBarFill) engine::DOFillAmount(enemyHealthBarFill.get(), fillAmount, 0.15f);
    // The bar may be driven past empty by the last blow; the number never shows negative health.
    KMBMaker(healthLeftEnemy.get(), static_cast<float>(RoundToNearestTenth(std::max(0.f, enemyHealth))));
    if (damageDealtToEnemyPos) ShowDamageNumber(damageDealtToEnemyPos.get(), damage);
    if (hitEnemyEmoteText) {
        engine::GameObject* emote = hitEnemyEmoteText->gameObject();
        // Off and on again, so that whatever plays when the emote is enabled starts over, even if
        // the last hit's emote is still showing.
        emote->SetActive(false);
        emote->SetActive(true);
        // An empty list has no valid index, so the label then keeps its text. Otherwise the list's
        // size serves as the excluded upper end of the integer range.
        if (!hitEnemyEmoteTexts.empty())
            hitEnemyEmoteText->text = hitEnemyEmoteTexts[static_cast<size_t>(
                engine::Random::Range(0, static_cast<int>(hitEnemyEmoteTexts.size())))];
    }
}

// The counterpart of HitEnemy for the player's bar, with the same scale of 100 but no emote.
void UIManager::HitPlayer(float fillAmount, float attackAmount) {
    float damage = attackAmount * 100.f;
    playerHealth -= damage;
    if (playerHealthBarFill) engine::DOFillAmount(playerHealthBarFill.get(), fillAmount, 0.15f);
    KMBMaker(healthLeftPlayer.get(), static_cast<float>(RoundToNearestTenth(std::max(0.f, playerHealth))));
    if (damageDealtToPlayerPos) ShowDamageNumber(damageDealtToPlayerPos.get(), damage);
}

// Without a template the hit still moves the bar and the health number, and just the floating
// number is left out.
void UIManager::ShowDamageNumber(engine::Transform* at, float damage) {
    engine::GameObject* original = damageDealtTextTemplate.get();
    if (!original) return;
    // As a child of the fight overlay, a number still in the air disappears along with it when the
    // overlay closes.
    engine::Transform* parent = endFightUI ? endFightUI->transform() : nullptr;
    engine::GameObject* copy = engine::Pool::Spawn(original, at->position(), engine::Quaternion(1, 0, 0, 0), parent);
    if (!copy) return;
    // A pooled copy can still carry the number of an earlier hit, so the text is written after
    // each spawn. The search includes inactive children.
    if (auto* label = copy->GetComponentInChildren<engine::Text>(true))
        KMBMaker(label, static_cast<float>(RoundToNearestTenth(damage)));
    // The copy goes back to the pool rather than being destroyed, so the pointer must not be kept
    // past this delay.
    engine::Pool::Despawn(copy, 0.5f);
}

// Writes the bars' fill as a percentage, so 0.4 reads 40 whatever the health totals are. It leaves
// enemyHealth and playerHealth alone, and during a tween it reads the value in between.
void UIManager::RefreshFightUI() {
    if (healthLeftPlayer && playerHealthBarFill)
        healthLeftPlayer->text = std::to_string(RoundToNearestTenth(playerHealthBarFill->fillAmount * 100.f));
    if (healthLeftEnemy && enemyHealthBarFill)
        healthLeftEnemy->text = std::to_string(RoundToNearestTenth(enemyHealthBarFill->fillAmount * 100.f));
}

// Hides the whole overlay, bars and names included, before the caption and the gauge appear.
void UIManager::StartFinisherSequence() {
    if (endFightUI) endFightUI->SetActive(false);
    if (finishHimText) finishHimText->SetActive(true);
    if (finalAttackGauge) finalAttackGauge->SetActive(true);
}

void UIManager::CloseFightUI() {
    if (endFightUI) endFightUI->SetActive(false);
    // Switched off on its own, so the hint is gone even if it does not sit under the overlay.
    if (tapFast) tapFast->SetActive(false);
}

void UIManager::ShowBrutalityText() { StartCoroutine(ShowBrutalitySequence()); }

void UIManager::ShowLaunch(engine::Transform* flying) { StartCoroutine(LaunchSequence(flying)); }

// The target is held as a Ref by value because the coroutine outlives the call: the thrown object
// may be destroyed between frames, and the loop checks for that before each reading.
engine::Routine UIManager::LaunchSequence(engine::Ref<engine::Transform> flying) {
    if (engine::Animator* a = AnimatorOf(finishHimText)) a->SetTrigger("PutAway");
    // Taken before the wait, so the distance includes what is covered during the first quarter
    // second.
    const engine::Vector3 from = flying ? flying->position() : engine::Vector3(0);
    // Gives the caption time to play its exit before the object is switched off.
    co_await engine::WaitForSeconds(0.25);
    if (finishHimText) finishHimText->SetActive(false);
    if (launchText) launchText->SetActive(true);
    // Counts up while it flies; the win's K.O. banner takes over from it.
    while (launchText && launchText->activeSelf() && flying) {
        // Height is left out, and the fraction is cut off: an offset of (3, 5, 4) reads "5 m".
        engine::Vector3 d = flying->position() - from;
        d.y = 0;
        if (launchDistanceText)
            launchDistanceText->text = std::to_string(static_cast<int>(engine::math::Magnitude(d))) + " m";
        // Hands control back until the next frame; without it the loop would hold up the game.
        co_await engine::NextFrame{};
    }
}

engine::Routine UIManager::ShowBrutalitySequence() {
    if (engine::Animator* a = AnimatorOf(finishHimText)) a->SetTrigger("PutAway");
    // Hiding the launch text also ends a running LaunchSequence, whose loop goes on just while
    // that text is active.
    if (launchText) launchText->SetActive(false);
    co_await engine::WaitForSeconds(0.4);
    if (brutalityText) brutalityText->SetActive(true);
    co_await engine::WaitForSeconds(2.5);
    // The banner is told to leave but stays active; this routine does not switch the object off.
    if (engine::Animator* a = AnimatorOf(brutalityText)) a->SetTrigger("PutAway");
}

}  // namespace game
