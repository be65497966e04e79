#include "game/ui/UIIncrementalPanel.h"

#include "game/ui/UIIncrementalButton.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace game {

void UIIncrementalPanel::Refresh() {
    if (root) {
        // Hidden at once: the old buttons die at the end of the frame, the new ones show now.
        std::vector<engine::Transform*> old(root->children().begin(), root->children().end());
        for (engine::Transform* child : old) {
            child->gameObject()->SetActive(false);
            engine::Object::Destroy(child->gameObject());
        }
    }
    Buttons.clear();
    if (incrementalParams && buttonTemplate && root) {
        for (IncrementalDataBase* upgrade : incrementalParams->IncrementalValues()) {
            if (!upgrade || !upgrade->IsAvailable()) continue;
            engine::GameObject* copy = engine::Instantiate(buttonTemplate.get(), root.get());
            copy->transform()->SetLocalPosition(engine::Vector3(0));
            copy->transform()->SetLocalRotation(engine::Quaternion(1, 0, 0, 0));
            copy->name = "Upgrade_" + upgrade->name;  // the autopilot and the tests press it by name
            copy->SetActive(true);
            auto* button = copy->GetComponent<UIIncrementalButton>();
            if (!button) continue;
            button->SetIncremental(upgrade);
            Buttons.push_back(button);
        }
    }
    onPanelReady.Invoke();
}

void UIIncrementalPanel::OnEnable() { Refresh(); }

}  // namespace game
