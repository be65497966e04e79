#pragma once
// The title's rewarded offer to start the run already evolved: shown from the remote minimum
// level (counted from 1) while the monster is in its first form and the channel has the video
// "level_up_mfzs" ready; the reward hides it and raises onRVStartBiggerRewarded.
#include "game/foundation/ScriptableData.h"
#include "game/foundation/ScriptableEvent.h"
#include "platform/loop/MonoBehaviour.h"

namespace engine {
class Image;
}

namespace game {

class CharacterType;

class UIStartBiggerButton : public engine::MonoBehaviour {
public:
    ENGINE_TYPE_NAME(UIStartBiggerButton)
    ENGINE_REFERENCES(engine::MonoBehaviour, firstEvolutionImage, secondEvolutionImage)
    static constexpr const char* kPlacement = "level_up_mfzs";

    engine::Ref<engine::Image> firstEvolutionImage;
    engine::Ref<engine::Image> secondEvolutionImage;
    IntScriptableData* currentLevel = nullptr;  // 0-based
    ScriptableEvent<>* onRVStartBiggerRewarded = nullptr;

    // Whether the offer may show now (level, form and video readiness).
    bool ShouldShow() const;
    void OnGetReward();
    void OnCurrentCharacterChanged(CharacterType* character);

    void OnEnable() override;

private:
    void OnRewarded();
};

}  // namespace game
