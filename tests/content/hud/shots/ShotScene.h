#pragma once
// What the screenshot tools share: the game set up as a player starts it, on a scratch data folder
// (so only the pictures land in the output), the desktop channel answering videos at once and
// showing no plaques, silent sound and an offscreen portrait window (720 x 1280); then frames,
// taps and pictures.
//     shots::ShotScene shots;
//     if (int code = shots.Open(argc, argv, "ui_shop_shots", {})) return code;
//     engine::SceneManager::LoadSceneNow(content::kMainScene);
//     shots.Seconds(1.5);
//     shots.Shot("gallery_land");
//     return shots.Close();
#include <filesystem>
#include <string>

#include "platform/core/Math.h"
#include "platform/host/DesktopHost.h"

namespace shots {

struct ShotSetup {
    bool allAdsReady = false;  // every ad placement ready (the title's video cards)
    bool weaponsOn = true;     // weapons on, as a remote configuration may switch them
};

class ShotScene {
public:
    // Reads the output folder from the command line and sets the game up. 0 when it is ready,
    // otherwise the exit code (2: usage, 1: no GL context), after saying why.
    int Open(int argc, char** argv, const char* tool, const ShotSetup& setup);
    // Closes the window and the store and removes the scratch folder: 0 when every picture was written.
    int Close();

    void Frames(int n);
    void Seconds(double s);
    // Renders one more frame and writes it to <output folder>/<name>.png.
    void Shot(const char* name);
    // A finger down and up at a screen point (two frames each).
    void TapAt(engine::Vector2 at);
    // Taps the centre of the active object of that name (counted as a failure when there is none).
    void Press(const char* name);
    void Fail() { ++failures_; }

private:
    engine::DesktopHost host_;
    std::string folder_;
    std::filesystem::path scratch_;
    int failures_ = 0;
};

}  // namespace shots
