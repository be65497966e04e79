#pragma once
// The filming and debug command line: --debug KEY=VALUE and --debug-action NAME (the same
// options the in-game console edits), and the video recorder's --record FILE.mp4 [--fps N].
#include <string>

#include "app/Options.h"

namespace app {

// Parses argv[i] when it is one of these options (advancing i past its value). Returns false
// only on an error (filled in); `handled` says whether the option was one of these.
bool ParseFilmingOption(int argc, char** argv, int& i, Options& options, bool& handled, std::string& error);
extern const char* const kFilmingUsage;

// Once the first scene has loaded: writes every --debug value in order; the --debug-action
// actions run when the main scene has loaded, where the objects they act on live. Errors go to
// stderr and make the process exit code 2 at the end.
void ApplyDebugOptionsAfterFirstScene(const Options& options);
// True when a --debug value or action was refused.
bool DebugOptionsFailed();

}  // namespace app
