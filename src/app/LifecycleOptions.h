#pragma once
// A phone's lifecycle simulated on the desktop: --safe-area TOP,BOTTOM (the notch and gesture
// bar insets), --lose-gl-context-at SECONDS (the GL context is lost and every GPU resource is
// rebuilt, as after the app comes back from the background) and --frame-rate 60|30 (the
// battery saver setting, stored like the settings sheet stores it).
#include <string>

#include "app/Options.h"

namespace app {

// Parses argv[i] when it is one of these options (advancing i past its value). Returns false
// only on an error (filled in); `handled` says whether the option was one of these.
bool ParseLifecycleOption(int argc, char** argv, int& i, Options& options, bool& handled, std::string& error);
extern const char* const kLifecycleUsage;

// Before the first frame: the safe-area insets.
void ApplyLifecycleOptionsAtStart(const Options& options);
// Once the saves are loaded: a --frame-rate choice is stored as the player's setting.
void ApplyLifecycleOptionsAfterLoad(const Options& options);

}  // namespace app
