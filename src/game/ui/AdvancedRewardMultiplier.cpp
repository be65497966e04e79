/*
 * Runs the reward bar from the moment it is shown to the payout. OnEnable resets the state and
 * hides the cursor, OnShowAnimationOver starts the sweep, and Update moves the cursor and
 * refreshes the amount on the collect button. MultiplierCollect freezes the zone under the cursor
 * before the video opens, and the later payout reads that frozen zone, not the live one. The
 * payout paths end in RaiseCollected, which hands the amount to onCollected's listeners;
 * collectedGems itself is only read here.
 */
#include "game/ui/AdvancedRewardMultiplier.h"

#include "game/ads/NativeAdManger.h"
#include "game/foundation/GlobalDate.h"
#include "game/meta/UnlockableAsset.h"
#include "game/ui/AdvancedRewardMultiplierGraduation.h"
#include "game/ui/MetaSystemManager.h"
#include "game/ui/SpriteLibrary.h"
#include "game/ui/UIParticleBurst.h"
#include "platform/loop/Time.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/Text.h"

namespace game {

namespace {
// A world position in a rectangle's local space, through its screen point (canvases are
// screen overlays: no camera).
engine::Vector2 LocalIn(const engine::RectTransform* space, const engine::RectTransform* of) {
    // Going through screen space lets two rectangles with different parents be compared in one
    // local space.
    engine::Vector2 screen = engine::RectTransformUtility::WorldToScreenPoint(nullptr, of->transform()->position());
    engine::Vector2 local(0);
    engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(space, screen, nullptr, local);
    return local;
}
}  // namespace

// ---- created, shown, hidden ----

void AdvancedRewardMultiplier::Awake() {
    // The authored caption has to be saved before Update overwrites it with a finished amount,
    // since the placeholder would then be lost. The skip button's caption uses the same format.
    if (collectButtonText) _collectButtonTextFormat = collectButtonText->text;
    if (rvCollectButton) rvCollectButton->onClick.Add(this, &AdvancedRewardMultiplier::OnRVCollectClicked);
    if (skipButton) skipButton->onClick.Add(this, &AdvancedRewardMultiplier::HideButtons);
    if (collectMultiplierFx) collectMultiplierFx->SetActive(false);
    for (auto& g : graduations)
        if (g) {
            g->SetGauge(gaugeTransform.get());
            g->SetArrow(arrow.get());
        }
}

void AdvancedRewardMultiplier::OnEnable() {
    _rvService = ServiceProvider<IRewardedVideoService>::Value();
    if (_rvService) _rvService->AddListener(this);
    for (auto& g : getKeyObjectsToEnable)
        if (g) g->SetActive(false);
    if (rvCollectButton) rvCollectButton->SetEnabled(true);
    if (collectMultiplierFx) collectMultiplierFx->SetActive(false);
    // The panel can be shown more than once, so what the last showing left behind is undone here.
    // With _tapped cleared, PaidRewardData follows the live cursor again until the next tap.
    _collected = false;
    _tapped = false;
    if (showGemsOnSkipButton && skipButtonText && collectedGems)
        skipButtonText->text = engine::FormatCaption(_collectButtonTextFormat, collectedGems->Value());
    // The cursor stays hidden and still until OnShowAnimationOver places it on the start marker.
    if (arrow) arrow->gameObject()->SetActive(false);
    _animateArrow = false;
    ShowButtons(true);
}

void AdvancedRewardMultiplier::OnDisable() {
    if (rvCollectButton) rvCollectButton->SetEnabled(false);
    // The service may have changed since OnEnable, so the listener is removed only if the handle
    // still refers to the same live one.
    if (IsSameLiveService(_rvService)) _rvService->RemoveListener(this);
    _rvService = nullptr;
}

void AdvancedRewardMultiplier::OnShowAnimationOver() {
    if (arrow) {
        arrow->gameObject()->SetActive(true);
        if (arrowStart) arrow->transform()->SetPosition(arrowStart->transform()->position());
    }
    _arrowPing = true;
    _animateArrow = true;
}

void AdvancedRewardMultiplier::ShowButtons(bool show) {
    if (collectButtonGroup) collectButtonGroup->gameObject()->SetActive(show);
    if (skipButton) skipButton->gameObject()->SetActive(show);
}

// ---- each frame ----

void AdvancedRewardMultiplier::Update() {
    // The finger on the collect button holds the cursor, so the amount under it is the one paid.
    // So does the frame of the tap itself (the video covers the game from the next one).
    bool held = (rvCollectButton && rvCollectButton->isPressed()) || engine::Time::frameCount() == _tapFrame;
    if (_animateArrow && !held && arrow && arrowStart && arrowEnd)
        SweepArrow(static_cast<float>(engine::Time::deltaTime()));
    if (collectedGems && collectButtonText)
        collectButtonText->text =
            engine::FormatCaption(_collectButtonTextFormat, collectedGems->Value() * CurrentMultiplier());
}

// Moves the cursor by arrowSpeed * dt and turns it round at the markers. Direction is judged on
// world x alone, so the end marker must lie to the right of the start marker.
void AdvancedRewardMultiplier::SweepArrow(float dt) {
    engine::Transform* cursor = arrow->transform();
    const engine::Vector3 start = arrowStart->transform()->position();
    const engine::Vector3 end = arrowEnd->transform()->position();
    if (_arrowPing) {
        cursor->Translate(engine::Vector3(arrowSpeed * dt, 0, 0));
        if (cursor->position().x >= end.x) {
            // Snapping to the marker stops a long frame from carrying the cursor past it: at x 995
            // with a step of 12 and the end at 1000, it lands on 1000, not 1007, and turns back.
            cursor->SetPosition(end);
            _arrowPing = false;
        }
    } else {
        cursor->Translate(engine::Vector3(-arrowSpeed * dt, 0, 0));
        if (cursor->position().x <= start.x) {
            cursor->SetPosition(start);
            _arrowPing = true;
        }
    }
    // The height follows from the x progress, so the cursor traces the same curve in both
    // directions. This also replaces the y set by the snap above.
    float t = engine::math::InverseLerp(start.x, end.x, cursor->position().x);
    float y = arrowCurve.EvaluateYAtX(t);
    arrow->SetAnchoredPosition({arrow->anchoredPosition().x, y + arrow->rect().height});
}

// ---- the zone under the cursor ----

float AdvancedRewardMultiplier::CursorFraction() const {
    // The negative value tells a missing part from a cursor at the start, which gives 0;
    // CurrentZoneIndex turns it into no zone.
    if (!arrowStart || !arrowEnd || !arrow || !gaugeTransform) return -1.f;
    engine::Vector2 s = LocalIn(gaugeTransform.get(), arrowStart.get());
    engine::Vector2 e = LocalIn(gaugeTransform.get(), arrowEnd.get());
    engine::Vector2 c = LocalIn(gaugeTransform.get(), arrow.get());
    float length = e.x - s.x;
    // Measured from the gauge's local origin, which the layout puts at the start marker.
    return length != 0 ? engine::math::Clamp01(c.x / length) : 0.f;
}

int AdvancedRewardMultiplier::CurrentZoneIndex() const {
    float f = CursorFraction();
    if (f < 0) return -1;
    // The first match wins. As ranges include both ends, a cursor at exactly 0.2 between 0..0.2
    // and 0.2..0.4 belongs to whichever zone is listed first.
    for (size_t i = 0; i < multipliersData.size(); ++i)
        for (const engine::Vector2& range : multipliersData[i].positions)
            if (range.x <= f && f <= range.y) return static_cast<int>(i);
    return -1;
}

const RewardData* AdvancedRewardMultiplier::CurrentRewardData() const {
    int i = CurrentZoneIndex();
    // The pointer refers into multipliersData, so it must not be kept across a change to that
    // vector.
    return i < 0 ? nullptr : &multipliersData[static_cast<size_t>(i)];
}

const RewardData* AdvancedRewardMultiplier::PaidRewardData() const {
    if (!_tapped) return CurrentRewardData();
    // The index is checked again because the zone list could have changed between the tap and the
    // payout. A tap outside every zone gives null, which pays a multiplier of 1.
    bool known = _tappedZone >= 0 && static_cast<size_t>(_tappedZone) < multipliersData.size();
    return known ? &multipliersData[static_cast<size_t>(_tappedZone)] : nullptr;
}

int AdvancedRewardMultiplier::CurrentMultiplier() const { return MultiplierOf(CurrentRewardData()); }

int AdvancedRewardMultiplier::PaidMultiplier() const { return MultiplierOf(PaidRewardData()); }

bool AdvancedRewardMultiplier::HasBestPrize() const {
    const RewardData* zone = CurrentRewardData();
    return zone && zone->isBestPrize;
}

bool AdvancedRewardMultiplier::CanShow() const {
    if (!currentLevel) return false;
    int v = currentLevel->Value();
    // The value counts from 0, so 3 and 7 pass (levels 4 and 8) while 0 to 2 do not.
    return v >= 0 && (v + 1) % 4 == 0;
}

void AdvancedRewardMultiplier::SetBestPrize(BestPrizeType type) {
    _bestPrizeType = type;
    if (bestPrizeKey) bestPrizeKey->SetActive(type == BestPrizeType::Key);
    if (bestPrizeChest) {
        bestPrizeChest->gameObject()->SetActive(type == BestPrizeType::Item);
        // Collect disables this image when it opens the chest, so it is enabled again for the next
        // prize.
        bestPrizeChest->SetEnabled(true);
    }
}

void AdvancedRewardMultiplier::SetBestPrizeItem(UnlockableAsset* item) {
    _bestPrizeItem = item;
    // A null item is still stored, but the icon keeps its previous picture.
    if (!item || !bestPrizeChestRewardIcon) return;
    bestPrizeChestRewardIcon->sprite = SpriteLibrary::Find(item->icon);
    bestPrizeChestRewardIcon->color = item->iconColor;
}

// ---- collecting ----

void AdvancedRewardMultiplier::MultiplierCollect() {
    // The player tapped on what the button showed: that zone is what the video pays.
    _tappedZone = CurrentZoneIndex();
    // The zone and the flag must be set before the ad opens, because the video's callback pays
    // from them.
    _tapped = true;
    _tapFrame = engine::Time::frameCount();
    if (NativeAdManger* ads = NativeAdManger::Instance())
        ads->OpenAd(kPlacement, engine::Callback<>(this, &AdvancedRewardMultiplier::OnMultiplierVideoWatched));
}

void AdvancedRewardMultiplier::OnMultiplierVideoWatched() {
    // Hides the buttons and stops the sweep, then pays: 50 gems on a tapped zone of 3 raise 150. A
    // best prize zone has multiplier 1, so it pays the plain 50 here.
    ShowButtons(false);
    _animateArrow = false;
    if (collectMultiplierFx && arrow) {
        engine::Transform* fx = collectMultiplierFx->transform();
        engine::Vector3 at = arrow->transform()->position();
        // Only x and z come from the cursor; the effect keeps its own height.
        fx->SetPosition({at.x, fx->position().y, at.z});
        StartCoroutine(PlayCollectFx());
    }
    RaiseCollected((collectedGems ? collectedGems->Value() : 0) * PaidMultiplier());
}

engine::Routine AdvancedRewardMultiplier::PlayCollectFx() {
    engine::Ref<engine::GameObject> fx = collectMultiplierFx;
    if (!fx) co_return;
    if (fx->activeSelf()) {
        // An effect still active from an earlier play is switched off for one frame so that it is
        // enabled afresh. The object can be destroyed during that wait, hence the second check.
        fx->SetActive(false);
        co_await engine::NextFrame();
        if (!fx) co_return;
    }
    fx->SetActive(true);
    for (UIParticleBurst* burst : fx->GetComponentsInChildren<UIParticleBurst>()) burst->Play();
    for (engine::ParticleSystem* ps : fx->GetComponentsInChildren<engine::ParticleSystem>()) ps->Play();
}

void AdvancedRewardMultiplier::NormalCollect() {
    if (GlobalDate::channel != "oppo")
        if (NativeAdManger* ads = NativeAdManger::Instance()) ads->OpenPlaqueAd("level_win", 0);
    // The plain amount is paid without waiting for the ad's result.
    RaiseCollected(collectedGems ? collectedGems->Value() : 0);
}

void AdvancedRewardMultiplier::Collect(bool rewarded) {
    _collected = true;
    _animateArrow = false;
    const RewardData* zone = PaidRewardData();
    // The prize needs both a rewarded collect and a best prize zone. It comes on top of the gems,
    // which are then paid unmultiplied because MultiplierOf gives 1 for such a zone.
    if (rewarded && zone && zone->isBestPrize) {
        if (_bestPrizeType == BestPrizeType::Item) {
            if (bestPrizeChest) bestPrizeChest->SetEnabled(false);
            if (bestPrizeChestReward) bestPrizeChestReward->SetActive(true);
            MetaSystemManager::Instance()->playerMetaData.UnlockAsset(_bestPrizeItem);
        } else {
            for (const engine::Tween& anim : getKeyAnimations) anim.Restart();
            for (auto& g : getKeyObjectsToEnable)
                if (g) g->SetActive(true);
        }
    }
    int gems = collectedGems ? collectedGems->Value() : 0;
    RaiseCollected(gems * (rewarded ? MultiplierOf(zone) : 1));
}

void AdvancedRewardMultiplier::RaiseCollected(int amount) {
    if (onCollected) onCollected->Invoke(amount);
}

}  // namespace game
