// The game lists its asset folders from the index the build writes; `--check-assets` holds the
// index against the folder, and a start on a stale or missing index stops with the file named.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "ShellRun.h"
#include "platform/core/AssetIndex.h"
#include "platform/core/Assets.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// Runs the real binary with --check-assets on a damaged copy of the assets, once per case, and
// compares the exit code and the printed text. The first case changes nothing, which shows that
// the failures in the others come from their change and not from the copy.
TEST(AssetIndexCheck, AStaleOrMissingIndexFailsTheCheckNamingTheFile) {
    struct Case {
        const char* what;
        std::function<void(const std::string& assets)> change;
        int code;
        // Each of these must occur somewhere in the output; the order is not checked.
        std::vector<std::string> said;
    };
    // The two removals differ on purpose: the README is reported through its index entry, while
    // the missing JSON asset is reported as a file that cannot be read.
    const std::vector<Case> cases = {
        {"in step", [](const std::string&) {}, 0, {"assets are sound"}},
        {"a file added without the index",
         [](const std::string& a) { engine::FileSystem::WriteText(a + "/databank/extra.json", "{}"); },
         1,
         {"asset error: databank/extra.json: in the asset folder but not in its index"}},
        {"an indexed file that is not a JSON asset gone",
         [](const std::string& a) { fs::remove(a + "/databank/README.md"); },
         1,
         {"asset error: databank/README.md: listed in the asset index (index.txt) but missing"}},
        {"an indexed asset gone",
         [](const std::string& a) { fs::remove(a + "/Config/UAParams.json"); },
         1,
         {"the assets are not sound: Config/UAParams.json: cannot be read", "No such file or directory"}},
        {"no index",
         [](const std::string& a) { fs::remove(a + "/" + engine::asset_index::kFileName); },
         1,
         {"the assets are not sound: ", "no asset index (index.txt)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Fresh folders for each case keep one case's damage out of the next and away from the
        // real assets.
        testing_support::TempDir assets, data;
        fs::copy(engine::AssetRegistry::DefaultRoot(), assets.path(),
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        c.change(assets.path());
        // The macro is a string literal, joined to its neighbours at compile time. 2>&1 puts error
        // messages into the captured output too.
        const app_testing::ShellResult r =
            app_testing::RunShell("MEGASTOMP_ASSETS='" + assets.path() + "' MEGASTOMP_DATA_DIR='" + data.path() +
                                  "' SDL_AUDIODRIVER=dummy '" MEGASTOMP_BINARY "' --check-assets 2>&1");
        EXPECT_EQ(r.code, c.code) << r.out;
        for (const std::string& s : c.said) EXPECT_NE(r.out.find(s), std::string::npos) << s << "\n" << r.out;
    }
}

}  // namespace
