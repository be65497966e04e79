#pragma once
// A page dot of the gallery: lit while the gallery's current page is its own (its place among
// the dots), dim otherwise.
#include "game/foundation/ScriptableData.h"
#include "platform/core/Math.h"
#include "platform/loop/MonoBehaviour.h"

namespace game {

class UIGalleryPageDot : public engine::MonoBehaviour {
public:
    ENGINE_TYPE_NAME(UIGalleryPageDot)
    IntScriptableData* currentPage = nullptr;
    engine::Color onColor{1, 1, 1, 1};
    engine::Color offColor{1, 1, 1, 0.35f};

    void OnEnable() override;
    void OnDisable() override;

private:
    void OnPageChanged(int page);
};

}  // namespace game
