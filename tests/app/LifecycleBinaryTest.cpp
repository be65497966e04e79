// A phone's lifecycle in the real game binary: a lost GL context rebuilds every GPU resource
// (the picture after the rebuild is the picture without one), the frame-rate setting leaves the
// simulation alone, and the lifecycle flags refuse bad values.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "ShellRun.h"
#include "support/TempDir.h"

namespace {

using Result = app_testing::ShellResult;

Result RunLifecycleGame(const std::string& args, const std::string& dataDir) {
    // Offscreen even under a display server: the pictures are compared pixel by pixel. Under
    // the sanitizers a window run ends with Mesa's software rasteriser holding a few hundred
    // bytes it never frees, in a library already unloaded (so no suppression can name it; the
    // render tests keep the driver loaded instead): leak checking is off for these runs only.
    return app_testing::RunShell(
        "env -u DISPLAY -u WAYLAND_DISPLAY ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" "
        "MEGASTOMP_DATA_DIR='" +
        dataDir + "' SDL_AUDIODRIVER=dummy '" MEGASTOMP_BINARY "' " + args + " 2>&1");
}

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
};

Picture Load(const std::string& path) {
    Picture p;
    int n = 0;
    unsigned char* data = stbi_load(path.c_str(), &p.width, &p.height, &n, 4);
    if (data) p.rgba.assign(data, data + static_cast<size_t>(p.width) * p.height * 4);
    stbi_image_free(data);
    return p;
}

// The share of pixels whose colour differs by more than `tolerance` in any channel.
double DifferingShare(const Picture& a, const Picture& b, int tolerance) {
    size_t differing = 0;
    for (size_t i = 0; i < a.rgba.size(); i += 4) {
        int worst = 0;
        for (size_t c = 0; c < 3; ++c) worst = std::max(worst, std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c])));
        if (worst > tolerance) ++differing;
    }
    return a.rgba.empty() ? 1.0 : static_cast<double>(differing) / static_cast<double>(a.rgba.size() / 4);
}

// The title at 3 s (the 3D world, the sky, shadows, particles, the generated HUD art and the
// font atlas), drawn once without and once after losing the context at 2.8 s (a screenshot
// draws its last half second, so the resources were on the GPU by then).
// Screenshots run on the fixed frame time, so the two pictures differ only if something was
// not rebuilt (a missing texture draws white, a missing shader nothing). Allowed: channel
// differences of at most 2 on at most 0.1 % of the pixels.
TEST(LifecycleBinary, ALostGlContextRebuildsEveryGpuResource) {
    testing_support::TempDir a, b;
    const std::string shot = " --size 270x585 --at 3";
    Result before = RunLifecycleGame("--screenshot '" + a.File("shot.png") + "'" + shot, a.path());
    Result after =
        RunLifecycleGame("--screenshot '" + b.File("shot.png") + "' --lose-gl-context-at 2.8" + shot, b.path());
    ASSERT_EQ(before.code, 0) << before.out;
    ASSERT_EQ(after.code, 0) << after.out;
    EXPECT_NE(after.out.find("GL context lost: rebuilding the GPU resources"), std::string::npos) << after.out;
    EXPECT_EQ(after.out.find("(0 meshes, 0 textures"), std::string::npos) << "lost while the title was being drawn";
    Picture x = Load(a.File("shot.png")), y = Load(b.File("shot.png"));
    ASSERT_EQ(x.width, 270);
    ASSERT_EQ(x.height, 585) << "the whole 19.5:9 window, no bars";
    ASSERT_EQ(y.width, x.width);
    ASSERT_EQ(y.height, x.height);
    EXPECT_LE(DifferingShare(x, y, 2), 0.001);
}

// The battery saver paces the window's frames; the simulation keeps its fixed step, so the
// recorded first attempt plays the same with the setting at 30.
TEST(LifecycleBinary, TheBatterySaverLeavesTheRecordedAttemptAlone) {
    testing_support::TempDir a, b;
    const std::string attempt = "--headless --autoplay --levels 1 --seed 1 --video instant --quiet";
    Result normal = RunLifecycleGame(attempt, a.path());
    Result saver = RunLifecycleGame(attempt + " --frame-rate 30", b.path());
    ASSERT_EQ(normal.code, 0) << normal.out;
    ASSERT_EQ(saver.code, 0) << saver.out;
    auto hashOf = [](const std::string& out) {
        const size_t at = out.find("event hash ");
        return at == std::string::npos ? std::string() : out.substr(at + 11, 16);
    };
    ASSERT_FALSE(hashOf(normal.out).empty()) << normal.out;
    EXPECT_EQ(hashOf(saver.out), hashOf(normal.out));
}

TEST(LifecycleBinary, TheLifecycleFlagsRefuseBadValues) {
    testing_support::TempDir dir;
    for (const char* bad : {"--safe-area 10", "--safe-area a,b", "--safe-area -1,0", "--frame-rate 45",
                            "--frame-rate x", "--lose-gl-context-at -1"}) {
        Result r = RunLifecycleGame(std::string("--headless --frames 1 ") + bad, dir.path());
        EXPECT_EQ(r.code, 2) << bad << "\n" << r.out;
    }
    Result ok = RunLifecycleGame("--headless --frames 2 --safe-area 0.05,40 --frame-rate 30 --quiet", dir.path());
    EXPECT_EQ(ok.code, 0) << ok.out;
}

}  // namespace
