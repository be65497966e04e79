#pragma once
// Placed where a reward comes from (the win screen, the get-more-gems button): shows the gem
// icons bursting out and flying to the counter, and credits the gems while they fly.
#include <functional>
#include <string>

#include "platform/loop/MonoBehaviour.h"
#include "platform/tween/Ease.h"

namespace game {

class UISendToWallet : public engine::MonoBehaviour {
public:
    ENGINE_TYPE_NAME(UISendToWallet)
    ENGINE_REFERENCES(engine::MonoBehaviour, startPosition)
    using OnOver = std::function<void()>;
    // Runs in the same store transaction as the credit (a record of what is owed is dropped
    // together with the payment, so a kill cannot pay it twice or lose it).
    using Settle = std::function<void()>;

    engine::Ref<engine::Transform> startPosition;  // where the icons appear; this object when unset
    float floatScreenRadius = 200.f;
    float floatDuration = 0.5f;
    engine::Ease floatEase = engine::Ease::OutBack;
    float sendDuration = 1.f;
    engine::Ease sendEase = engine::Ease::OutQuad;
    int maxAmount = 100;

    // At most maxAmount icons; the gems are credited after floatDuration seconds of real time,
    // so the counter counts over sendDuration while the icons fly. `onOver` runs per arriving icon.
    void Send(int amount, const std::string& itemType, const std::string& itemId, const OnOver& onOver,
              Settle settle = {});
    // Ends when the first icon has arrived (at once for nothing to send).
    engine::Routine SendAsync(int amount, std::string itemType, std::string itemId, OnOver onOver, Settle settle = {});

private:
    static engine::Routine CreditAfterBurst(int amount, float delay, float duration, std::string itemType,
                                            std::string itemId, Settle settle);
};

}  // namespace game
