#pragma once
// The gem counter's end of the reward feedback: bursts of pooled gem icons that spring out
// around a point on screen and fly into the counter's icon.
#include <functional>

#include "game/foundation/Singletons.h"
#include "platform/core/Math.h"
#include "platform/tween/Ease.h"

namespace engine {
class RectTransform;
}

namespace game {

class Wallet : public MonoSingleton<Wallet> {
public:
    ENGINE_TYPE_NAME(Wallet)
    ENGINE_REFERENCES(MonoSingleton<Wallet>, currencyTemplate, currencyIcon)
    using OnOver = std::function<void()>;

    engine::Ref<engine::GameObject> currencyTemplate;  // a UI gem icon; copies come from the pool
    engine::Ref<engine::RectTransform> currencyIcon;   // the counter's icon: target and plane of the burst

    // `count` icons launched together; `onOver` runs once per icon that arrives.
    void CreateAndSendCurrencyToWallet(int count, engine::Vector3 worldPosition, float screenRadius,
                                       float floatingDuration, engine::Ease floatEase, float sendDuration,
                                       engine::Ease sendEase, const OnOver& onOver);
    // A pooled icon at the position, with the template's rotation, under the wallet.
    engine::GameObject* CreateCurrency(engine::Vector3 worldPosition);
    // Moves the icon to where the counter's icon is now.
    void MoveToWallet(engine::GameObject* icon, float duration, engine::Ease ease, OnOver onOver);

private:
    engine::Vector3 FloatTarget(const engine::Vector3& start, float screenRadius) const;
};

}  // namespace game
