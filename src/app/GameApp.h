#pragma once
// Runs the game: set-up (data folder, settings, assets, scenes), the frame loop (a window, or
// headless with a fixed frame time), the autopilot and screenshots, and a clean shutdown.
#include <memory>
#include <string>
#include <vector>

#include "app/Options.h"
#include "platform/core/Object.h"

namespace app {

class Autopilot;

class GameApp {
public:
    explicit GameApp(Options options);
    ~GameApp();
    // Returns the process exit code.
    int Run();

private:
    bool SetUp(std::string& error);
    int CheckAssets();
    int RunHeadless();
    int RunWindowed();
    // One frame of game time `dt`; false when the run is over.
    bool Step(double dt);
    bool Finished() const;
    void ShutDown();
    void PrintStatus() const;

    void StartAutopilot();
    // Prints the summary and writes the report; false when the report could not be written.
    bool FinishAutopilot();

    Options options_;
    engine::Ref<Autopilot> autopilot_;
    long long frames_ = 0;
    bool usageError_ = false;
    std::vector<std::string> assetErrors_;  // from the validation at start  // SetUp failed on a command-line value
};

}  // namespace app
