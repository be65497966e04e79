#pragma once
// The channel SDK's pay manager: the channel's own exit dialog and its more-games page.
namespace engine {

class PayManager {
public:
    static PayManager* Instance();

    // True when the channel has its own exit dialog.
    bool IsSupportExit();
    void OpenExitGame();
    void OpenMoreGame();
};

}  // namespace engine
