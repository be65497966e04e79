#include <cstdio>
#include <exception>

#include "app/GameApp.h"
#include "app/Options.h"

int main(int argc, char** argv) {
    app::Options options;
    std::string error;
    if (!app::ParseOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "megastomp: %s\n\n%s", error.c_str(), app::Usage().c_str());
        return 2;
    }
    if (options.help) {
        std::printf("%s", app::Usage().c_str());
        return 0;
    }
    // Failures are reports, not aborts: anything that still escapes ends the run with its reason.
    try {
        app::GameApp game(options);
        return game.Run();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "megastomp: stopped by an unexpected error: %s\n", e.what());
        return 1;
    }
}
