#pragma once
// SIGINT and SIGTERM during a headless run: the handler only records the signal; the frame
// loop sees it after the current frame and ends the run the ordinary way (report, store
// closed), so an interrupted run leaves a sound save behind.
namespace app {

class StopSignals {
public:
    static void Install();
    // The signal that asked to stop, or 0.
    static int Received();
};

}  // namespace app
