/*
 * Checks where the engine finds its assets: in the folder beside the executable by default, or in
 * the folder MEGASTOMP_ASSETS names when that folder exists. Each lookup runs while an AssetsEnv
 * is in scope, because the variable belongs to the whole process and would otherwise leak into
 * later tests.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/core/AssetRoot.h"
#include "platform/core/Assets.h"
#include "support/TempDir.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
// Sets or clears MEGASTOMP_ASSETS for one test and puts the old value back.
class AssetsEnv {
public:
    explicit AssetsEnv(const char* value) {
        // The old value is copied because setenv may invalidate the pointer getenv returned. The
        // separate flag lets a variable that was set but empty come back as empty instead of
        // unset.
        if (const char* old = std::getenv("MEGASTOMP_ASSETS")) old_ = old, hadOld_ = true;
        if (value)
            setenv("MEGASTOMP_ASSETS", value, 1);
        else
            unsetenv("MEGASTOMP_ASSETS");
    }
    ~AssetsEnv() {
        if (hadOld_)
            setenv("MEGASTOMP_ASSETS", old_.c_str(), 1);
        else
            unsetenv("MEGASTOMP_ASSETS");
    }

private:
    std::string old_;
    bool hadOld_ = false;
};

TEST(AssetRoot, FoundBesideTheExecutableWithoutAnyCompiledInPath) {
    AssetsEnv env(nullptr);
    const std::string exeDir = ExecutableDir();
    ASSERT_FALSE(exeDir.empty());
    // The build links an `assets` folder beside every program it makes.
    EXPECT_EQ(FindAssetRoot(), exeDir + "/assets");
    EXPECT_TRUE(fs::exists(FindAssetRoot() + "/level")) << FindAssetRoot();
    const auto candidates = AssetRootCandidates();
    ASSERT_EQ(candidates.size(), 2u);
    // The installed layout: a program in /opt/x/bin looks in /opt/x/share/megastomp/assets.
    EXPECT_EQ(candidates[1], (fs::path(exeDir).parent_path() / "share" / "megastomp" / "assets").string());
}

TEST(AssetRoot, TheEnvironmentChoosesAnotherFolderAndAMissingOneFallsBack) {
    testing_support::TempDir other;
    {
        AssetsEnv env(other.path().c_str());
        EXPECT_EQ(FindAssetRoot(), other.path());
        EXPECT_EQ(AssetRegistry::DefaultRoot(), other.path());
    }
    {
        AssetsEnv env((other.path() + "/missing").c_str());
        EXPECT_EQ(FindAssetRoot(), ExecutableDir() + "/assets");
    }
}
}  // namespace
