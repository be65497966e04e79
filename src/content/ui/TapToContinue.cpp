#include "content/ui/TapToContinue.h"

#include "content/ui/UiWidgets.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FocusPausePrompt.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIObjects.h"

namespace content {
namespace {
engine::GameObject* BuildPrompt() {
    using namespace ui_widgets;  // in the function: in a unity batch it stays out of the next source
    engine::Canvas* canvas = engine::CreateCanvas(kTapToContinuePrompt, kTapToContinueSortingOrder);
    canvas->screenMatchMode = engine::ScreenMatchMode::Expand;
    canvas->fitSafeArea = true;
    engine::Transform* root = canvas->transform();
    Dimmer(root, {0.05f, 0.02f, 0.12f, 0.72f});  // takes every press: nothing reaches the game
    Label("Paused", root, {0.5f, 0.5f}, {900, 120}, {0, 120}, "游戏已暂停", 72, {1.f, 0.86f, 0.22f, 1});
    Label("Caption", root, {0.5f, 0.5f}, {900, 140}, {0, -40}, "点击继续", 100);
    return canvas->gameObject();
}
}  // namespace

void InstallTapToContinuePrompt() { engine::FocusPausePrompt::Install(BuildPrompt); }

}  // namespace content
