/*
 * Mirrors an observable float onto a bar and a caption while the component is enabled, subscribing
 * in OnEnable and unsubscribing in OnDisable.
 */
#include "game/foundation/LoadingProgressView.h"

#include "game/foundation/LoadingPanel.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {

void LoadingProgressView::OnEnable() {
    if (!progress) return;
    progress->AddOnValueChange(this, &LoadingProgressView::Show);
    // Reads the current value once, so the view needn't wait for the next change.
    float v = 0;
    progress->TryGetValue(v);
    Show(v);
}

void LoadingProgressView::OnDisable() {
    if (progress) progress->RemoveOnValueChange(this, &LoadingProgressView::Show);
}

void LoadingProgressView::Show(float value) {
    if (bar) bar->fillAmount = value;
    if (caption) caption->text = LoadingPanel::Caption(value);
}

}  // namespace game
