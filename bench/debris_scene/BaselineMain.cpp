// bench_debris_scene_bullet: the debris scene in plain Bullet, the baseline the game's
// `megastomp --headless --debris-scene` is compared with (compare.py runs both). Same flags as the
// game's mode for the scene itself; prints the same summary line and writes the same CSV files.
//   bench_debris_scene_bullet [--pieces N] [--per-building N] [--wave-every S] [--seconds S] [--out PREFIX]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/debris_scene/ReferenceScene.h"

int main(int argc, char** argv) {
    debris_scene::SceneSettings settings;
    std::string out;
    for (int i = 1; i + 1 < argc; i += 2) {
        const char* flag = argv[i];
        const char* v = argv[i + 1];
        if (!std::strcmp(flag, "--pieces"))
            settings.pieces = std::atoi(v);
        else if (!std::strcmp(flag, "--per-building"))
            settings.perBuilding = std::atoi(v);
        else if (!std::strcmp(flag, "--wave-every"))
            settings.waveEvery = std::atof(v);
        else if (!std::strcmp(flag, "--seconds"))
            settings.seconds = std::atof(v);
        else if (!std::strcmp(flag, "--out"))
            out = v;
        else {
            std::fprintf(stderr, "bench_debris_scene_bullet: unknown flag %s\n", flag);
            return 2;
        }
    }
    if (settings.pieces < 1 || settings.perBuilding < 1 || settings.waveEvery < debris_scene::kStepSeconds ||
        settings.seconds < debris_scene::kStepSeconds) {
        std::fprintf(stderr, "bench_debris_scene_bullet: the flags make no scene\n");
        return 2;
    }
    const debris_scene::Scene scene = debris_scene::BuildScene(settings);
    debris_scene::RunResult run = debris_scene::RunReference(scene);
    std::printf("%s\n", debris_scene::SummaryLine(scene, run).c_str());
    std::string error;
    if (!out.empty() && !debris_scene::WriteCsv(out, run, error)) {
        std::fprintf(stderr, "bench_debris_scene_bullet: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
