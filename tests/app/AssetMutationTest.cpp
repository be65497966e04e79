// No asset state passes the check and then fails at play. Copies of the real assets get one
// field each changed (numbers pushed to extremes or zero, values swapped for the wrong type,
// fields removed); for every such mutant the check must end with 0 or 1 within a memory limit,
// a refused mutant must stop the game's start, and a passed one must play a whole attempt.
// A seeded sample keeps it fast; MEGASTOMP_MUTANTS=N runs more.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "ShellRun.h"
#include "platform/core/Assets.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {
using RunResult = app_testing::ShellResult;

// Within a memory limit and a time limit: a mutant that allocates or hangs fails as such.
// MEGASTOMP_TEST_BINARY runs a copy, so a long run can go on while the build changes.
std::string Binary() {
    const char* copy = std::getenv("MEGASTOMP_TEST_BINARY");
    return copy && *copy ? copy : MEGASTOMP_BINARY;
}

// AddressSanitizer reserves terabytes of address space for its shadow and cannot start under
// `ulimit -v`: a sanitizer build caps single allocations through its own allocator instead (an
// allocation over the cap aborts, which the test counts as a failure like running out of memory).
std::string MemoryLimit() {
#if defined(__SANITIZE_ADDRESS__)
    const char* asan = std::getenv("ASAN_OPTIONS");
    return "ASAN_OPTIONS='" + std::string(asan ? asan : "") +
           ":max_allocation_size_mb=3000:allocator_may_return_null=0' ";
#else
    return "ulimit -v 3000000; ";
#endif
}

RunResult RunMutated(const std::string& args, const std::string& assets, const std::string& data) {
    std::string cmd = MemoryLimit() + "MEGASTOMP_ASSETS='" + assets + "' SDL_AUDIODRIVER=dummy timeout 60 '" +
                      Binary() + "' " + args + " --data-dir '" + data + "' 2>&1";
    return app_testing::RunShell(cmd);
}

std::string Tail(const std::string& s) { return s.size() > 2500 ? s.substr(s.size() - 2500) : s; }

// Every leaf of a document, as JSON pointers.
void Leaves(const json& j, const json::json_pointer& at, std::vector<json::json_pointer>& out) {
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) Leaves(it.value(), at / it.key(), out);
    } else if (j.is_array()) {
        for (size_t i = 0; i < j.size(); ++i) Leaves(j[i], at / i, out);
    } else {
        out.push_back(at);
    }
}

struct Mutant {
    std::string file;  // relative to the asset folder
    std::string field;
    std::string change;
};

Mutant Mutate(const fs::path& root, std::mt19937& rng, const std::vector<std::string>& files) {
    for (;;) {
        Mutant m;
        m.file = files[std::uniform_int_distribution<size_t>(0, files.size() - 1)(rng)];
        std::ifstream in(root / m.file);
        json doc = json::parse(in);
        std::vector<json::json_pointer> leaves;
        Leaves(doc, json::json_pointer(), leaves);
        if (leaves.empty()) continue;
        const json::json_pointer at = leaves[std::uniform_int_distribution<size_t>(0, leaves.size() - 1)(rng)];
        if (at.back() == "type" || at.back() == "name") continue;  // what a file declares, not a field value
        json& leaf = doc[at];
        m.field = at.to_string();
        const double v = leaf.is_number() ? leaf.get<double>() : 1.0;
        const std::vector<json> changes = {0,       -1,    1e308, -1e308,  2000000000, -2000000000,   v * 10,        -v,
                                           v * 0.5, v + 1, "abc", nullptr, true,       json::array(), json::object()};
        size_t pick = std::uniform_int_distribution<size_t>(0, changes.size())(rng);
        if (pick == changes.size()) {
            m.change = "removed";
            doc[at.parent_pointer()].is_object() ? (void)doc[at.parent_pointer()].erase(at.back())
                                                 : (void)doc[at.parent_pointer()].erase(std::stoul(at.back()));
        } else {
            leaf = changes[pick];
            m.change = leaf.dump();
        }
        std::ofstream(root / m.file) << doc.dump(1);
        return m;
    }
}
}  // namespace

TEST(AssetMutation, NoMutantPassesTheCheckAndFailsAtPlay) {
    const fs::path real = engine::AssetRegistry::DefaultRoot();
    std::vector<std::string> files;
    for (auto& e : fs::recursive_directory_iterator(real))
        if (e.path().extension() == ".json") files.push_back(fs::relative(e.path(), real).generic_string());
    std::sort(files.begin(), files.end());
    int count = 16;
    if (const char* n = std::getenv("MEGASTOMP_MUTANTS")) count = std::max(1, std::atoi(n));
    std::mt19937 rng(20261225);
    int refused = 0, played = 0;
    for (int i = 0; i < count; ++i) {
        testing_support::TempDir assets, data;
        fs::copy(real, assets.path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        Mutant m = Mutate(assets.path(), rng, files);
        const std::string label = m.file + " " + m.field + " = " + m.change;
        RunResult check = RunMutated("--check-assets", assets.path(), data.path());
        ASSERT_TRUE(check.code == 0 || check.code == 1) << label << ": the check crashed, hung or ran out of memory\n"
                                                        << Tail(check.out);
        if (check.code == 1) {
            ++refused;
            EXPECT_NE(check.out.find("asset error: "), std::string::npos) << label << Tail(check.out);
            RunResult boot = RunMutated("--headless --frames 60", assets.path(), data.path());
            EXPECT_EQ(boot.code, 1) << label << ": the game started on assets the check refused\n" << Tail(boot.out);
            EXPECT_NE(boot.out.find("the game does not start"), std::string::npos) << label << Tail(boot.out);
            continue;
        }
        ++played;
        // A mutated level is played itself; anything else shows on the first level.
        std::string level;
        if (m.file.rfind("levels/Level", 0) == 0) level = " --level " + std::to_string(std::stoi(m.file.substr(12, 2)));
        RunResult play = RunMutated("--headless --autoplay --levels 1 --seed 1 --video instant --quiet" + level,
                                    assets.path(), data.path());
        EXPECT_EQ(play.code, 0) << label << ": passed the check but does not play\n" << Tail(play.out);
        EXPECT_NE(play.out.find("summary: 1 attempts"), std::string::npos) << label << Tail(play.out);
    }
    std::printf("%d mutants: %d refused by the check, %d passed and played\n", count, refused, played);
}
