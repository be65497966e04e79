#pragma once
// The hidden test panel opened from the settings screen: jump to a typed level, grant 10000
// gems, or wipe every setting and start over.
#include "platform/loop/MonoBehaviour.h"

namespace engine {
class InputField;
}

namespace game {

class GMPlanel : public engine::MonoBehaviour {
public:
    ENGINE_TYPE_NAME(GMPlanel)
    ENGINE_REFERENCES(engine::MonoBehaviour, level)
    // The 1-based level number the tester types.
    engine::Ref<engine::InputField> level;
    // The gems AddCoin grants.
    int coinGrant = 10000;

    // Stores "Current Level" := typed number - 1 and reloads; text that is not a whole number
    // from 1 changes nothing.
    void SkipLevel();
    void AddCoin();
    void CleanUp();

private:
    void HideAndReload();
};

}  // namespace game
