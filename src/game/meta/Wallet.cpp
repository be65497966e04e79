/*
 * Flies currency icons to the counter in two legs: each spawns at the start point, floats to a
 * random spot around it, then moves to the wallet's icon. The second leg starts from the
 * completion callback of the first, and its own completion despawns the icon and reports the
 * arrival. No balance changes here.
 */
#include "game/meta/Wallet.h"

#include "platform/core/Random.h"
#include "platform/pool/Pool.h"
#include "platform/tween/Shortcuts.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

namespace game {

engine::Vector3 Wallet::FloatTarget(const engine::Vector3& start, float screenRadius) const {
    engine::Vector2 screen = engine::RectTransformUtility::WorldToScreenPoint(nullptr, start);
    // The scatter is applied in screen space: a radius of 200 puts the spot at most 200 screen
    // units from the start.
    screen += engine::Random::insideUnitCircle() * screenRadius;
    engine::Vector3 world(screen.x, screen.y, start.z);
    if (currencyIcon)
        engine::RectTransformUtility::ScreenPointToWorldPointInRectangle(currencyIcon.get(), screen, nullptr, world);
    return world;
}

void Wallet::CreateAndSendCurrencyToWallet(int count, engine::Vector3 worldPosition, float screenRadius,
                                           float floatingDuration, engine::Ease floatEase, float sendDuration,
                                           engine::Ease sendEase, const OnOver& onOver) {
    // The callbacks run after this method has returned, so they hold references they can test, and
    // copies of onOver and the send settings.
    engine::Ref<Wallet> self = this;
    for (int i = 0; i < count; ++i) {
        engine::Vector3 floatPoint = FloatTarget(worldPosition, screenRadius);
        engine::GameObject* icon = CreateCurrency(worldPosition);
        // Ends the whole burst, so a missing template logs one error instead of one per icon.
        if (!icon) return;
        engine::Ref<engine::GameObject> iconRef = icon;
        engine::DOMove(icon->transform(), floatPoint, floatingDuration)
            .SetEase(floatEase)
            .OnComplete([self, iconRef, sendDuration, sendEase, onOver] {
                Wallet* wallet = self.get();
                engine::GameObject* arrived = iconRef.get();
                if (!wallet || !arrived) return;
                wallet->MoveToWallet(arrived, sendDuration, sendEase, [iconRef, onOver] {
                    // The icon goes back to the pool before onOver runs; onOver runs even if the
                    // icon is already gone.
                    if (engine::GameObject* g = iconRef.get()) engine::Pool::Despawn(g);
                    if (onOver) onOver();
                });
            });
    }
}

engine::GameObject* Wallet::CreateCurrency(engine::Vector3 worldPosition) {
    engine::GameObject* original = currencyTemplate.get();
    if (!original) {
        engine::Debug::LogError("Wallet has no currency template: no gem icons can fly");
        return nullptr;
    }
    return engine::Pool::Spawn(original, worldPosition, original->transform()->rotation(), transform());
}

void Wallet::MoveToWallet(engine::GameObject* icon, float duration, engine::Ease ease, OnOver onOver) {
    if (!icon) return;
    // The target is read when the second leg starts, so a counter that moved during the float is
    // still hit. Without an icon, the wallet's own position serves.
    engine::Vector3 target = currencyIcon ? currencyIcon->transform()->position() : transform()->position();
    engine::DOMove(icon->transform(), target, duration).SetEase(ease).OnComplete([onOver = std::move(onOver)] {
        if (onOver) onOver();
    });
}

}  // namespace game
