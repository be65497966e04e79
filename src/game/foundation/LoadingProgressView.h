#pragma once
// Shows the boot's loading progress (0..1, the value rises to 0.5 during the boot steps and to
// 1 as the main scene loads) as a bar fill and the loading caption.
#include "game/foundation/ScriptableData.h"
#include "platform/loop/MonoBehaviour.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class LoadingProgressView : public engine::MonoBehaviour {
public:
    ENGINE_TYPE_NAME(LoadingProgressView)
    ENGINE_REFERENCES(engine::MonoBehaviour, bar, caption)
    FloatScriptableData* progress = nullptr;
    engine::Ref<engine::Image> bar;
    engine::Ref<engine::Text> caption;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Show(float value);
};

}  // namespace game
