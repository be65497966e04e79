#pragma once
// The prompt over the paused game after the phone (or window) comes back: a dimmed screen with
// "游戏已暂停" and "点击继续". Built on demand by engine::FocusPausePrompt.
namespace content {

inline constexpr const char* kTapToContinuePrompt = "TapToContinuePrompt";
// Over the HUD, the ads and the channel's own screens.
inline constexpr int kTapToContinueSortingOrder = 2000;

// Registers the prompt's look with the engine (safe to call on every boot).
void InstallTapToContinuePrompt();

}  // namespace content
