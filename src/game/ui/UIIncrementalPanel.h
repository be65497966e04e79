#pragma once
// The idle-upgrade panel: one UIIncrementalButton per available upgrade of the list, in list
// order, rebuilt each time the panel is shown.
#include <vector>

#include "game/meta/IncrementalParams.h"
#include "platform/core/Callback.h"
#include "platform/loop/MonoBehaviour.h"

namespace game {

class UIIncrementalButton;

class UIIncrementalPanel : public engine::MonoBehaviour {
public:
    ENGINE_TYPE_NAME(UIIncrementalPanel)
    ENGINE_REFERENCES(engine::MonoBehaviour, buttonTemplate, root, onPanelReady, Buttons)

    IncrementalParams* incrementalParams = nullptr;
    engine::Ref<engine::GameObject> buttonTemplate;  // holds a UIIncrementalButton
    engine::Ref<engine::Transform> root;
    engine::CallbackList<> onPanelReady;
    std::vector<engine::Ref<UIIncrementalButton>> Buttons;

    void Refresh();
    void OnEnable() override;
};

}  // namespace game
