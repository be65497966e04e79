#include <cstdio>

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
    app::GameApp game(options);
    return game.Run();
}
