// Reading through the engine's file interface and listing folders from the asset index.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/AssetIndex.h"
#include "platform/core/Assets.h"
#include "platform/core/FileSystem.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

// Reads a file without the engine, so the expected bytes do not come from the code under test. A
// file that cannot be opened gives an empty string.
std::string ReadWithStreams(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(FileSystem, ReadsAShippedAssetAndTheFontByteForByte) {
    const std::string root = AssetRegistry::DefaultRoot();
    std::string text, error;
    ASSERT_TRUE(FileSystem::ReadText(root + "/Config/GameParams.json", text, &error)) << error;
    EXPECT_EQ(text, ReadWithStreams(root + "/Config/GameParams.json"));
    EXPECT_NE(text.find("\"type\""), std::string::npos);

    // Several megabytes, read in chunks: every byte arrives.
    std::vector<std::uint8_t> font;
    ASSERT_TRUE(FileSystem::ReadBytes(root + "/fonts/wqy-microhei.ttc", font, &error)) << error;
    const std::string expected = ReadWithStreams(root + "/fonts/wqy-microhei.ttc");
    // Fatal, so a short read stops here with two sizes instead of going on to compare megabytes.
    ASSERT_EQ(font.size(), expected.size());
    EXPECT_GT(font.size(), 1u << 20);
    EXPECT_EQ(std::string(font.begin(), font.end()), expected);
    EXPECT_EQ(std::string(font.begin(), font.begin() + 4), "ttcf");
}

// A reader hands a file over piece by piece, in exactly the pieces asked for until the end.
TEST(FileSystem, AReaderGivesTheFileInThePiecesAskedFor) {
    const std::string path = AssetRegistry::DefaultRoot() + "/fonts/wqy-microhei.ttc";
    const std::string expected = ReadWithStreams(path);
    FileReader in(path);
    ASSERT_TRUE(in.opened());
    // Reading 12 bytes first shows that ReadExactly and ReadSome share one position: the loop
    // below carries on after the header, and the two parts together must equal the file.
    std::string header(12, '\0');
    ASSERT_TRUE(in.ReadExactly(header.data(), header.size()));
    std::string got = header;
    std::vector<char> piece(300 * 1024);
    for (;;) {
        const size_t n = in.ReadSome(piece.data(), piece.size());
        got.append(piece.data(), n);
        // A piece that is not full marks the end. With 700 KiB left the calls give 300, 300 and
        // 100 KiB; with exactly 600 KiB left they give 300, 300 and 0, so the loop ends in that
        // case too.
        if (n < piece.size()) break;
    }
    // A short count alone does not tell the end of the file from a read error, so the error state
    // is asked for separately.
    EXPECT_FALSE(in.failed());
    EXPECT_EQ(got.size(), expected.size());
    // Compared inside EXPECT_TRUE so that a mismatch does not print both strings, which are
    // megabytes long.
    EXPECT_TRUE(got == expected);
    EXPECT_EQ(in.ReadSome(piece.data(), 1), 0u);  // at the end
    EXPECT_FALSE(in.ReadExactly(piece.data(), 1));

    testing_support::TempDir dir;
    FileReader missing(dir.File("missing.bin"));
    EXPECT_FALSE(missing.opened());
    EXPECT_EQ(missing.ReadSome(piece.data(), 4), 0u);
}

TEST(FileSystem, WhatCannotBeReadFailsWithThePathAndTheReason) {
    testing_support::TempDir dir;
    // An empty file is the counterpart to the failures: reading no bytes from it is a success.
    ASSERT_TRUE(FileSystem::WriteText(dir.File("empty.json"), ""));
    struct Case {
        std::string path;
        bool readable;
        std::string reason;
    };
    const std::vector<Case> cases = {
        {dir.File("missing.json"), false, "No such file or directory"},
        {dir.path(), false, "cannot be read"},  // a folder opens as a file on Linux, but has no bytes
        {dir.File("empty.json"), true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // The old text makes both outcomes visible: a successful read of the empty file must clear
        // it, and a failed read must keep it.
        std::string text = "left over", error;
        EXPECT_EQ(FileSystem::ReadText(c.path, text, &error), c.readable);
        if (c.readable) {
            EXPECT_EQ(text, "");
            continue;
        }
        EXPECT_EQ(text, "left over") << "a failed read leaves the output alone";
        EXPECT_NE(error.find(c.path), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

// A small asset folder: files at the top, in a folder and deeper, named so that a plain text sort
// and a folder-by-folder sort differ ('-' sorts before '/').
class IndexedFolder : public testing::Test {
protected:
    // The index is made last, after the four files exist. What a test writes afterwards is
    // therefore on disk but not in the index, which the tests below rely on.
    void SetUp() override {
        ASSERT_TRUE(FileSystem::CreateDirectories(dir.File("a/deeper")));
        for (const char* f : {"top.json", "a-b.json", "a/one.json", "a/deeper/two.txt"})
            ASSERT_TRUE(FileSystem::WriteText(dir.File(f), "{}"));
        dir.Indexed();
    }
    // A failed listing is reported here with its error, and the test goes on with whatever was
    // filled in.
    std::vector<std::string> List(const std::string& folder) {
        std::vector<std::string> files;
        std::string error;
        EXPECT_TRUE(FileSystem::ListFiles(folder, files, error)) << error;
        return files;
    }
    testing_support::TempDir dir;
};

TEST_F(IndexedFolder, ListsTheFolderAndItsSubfoldersFromTheIndex) {
    using List_ = std::vector<std::string>;
    // Folders are compared as units: all of a/ comes before a-b.json, and inside a/ the folder
    // deeper comes before one.json. A plain text sort would put a-b.json first.
    EXPECT_EQ(List(dir.path()), (List_{"a/deeper/two.txt", "a/one.json", "a-b.json", "top.json"}));
    // A folder inside answers from the index above it, relative to itself.
    EXPECT_EQ(List(dir.File("a")), (List_{"deeper/two.txt", "one.json"}));
    // A trailing slash names the same folder and must not end up in the relative paths.
    EXPECT_EQ(List(dir.File("a/")), (List_{"deeper/two.txt", "one.json"}));
    EXPECT_EQ(List(dir.File("a/deeper")), (List_{"two.txt"}));
    // A folder the index knows nothing of is an empty list, not an error; List would report a
    // failed call.
    EXPECT_EQ(List(dir.File("none")), List_{});

    // The index is the answer, not the disk: a file it does not list is not seen.
    ASSERT_TRUE(FileSystem::WriteText(dir.File("a/unlisted.json"), "{}"));
    EXPECT_EQ(List(dir.File("a")), (List_{"deeper/two.txt", "one.json"}));
}

TEST_F(IndexedFolder, TheRegistryLoadsWhatTheIndexListsAndRefusesAFolderWithoutOne) {
    // The index holds paths, not contents, so a listed file can be rewritten without indexing
    // again.
    ASSERT_TRUE(FileSystem::WriteText(dir.File("a/one.json"), R"({"type": "Probe"})"));
    ASSERT_TRUE(FileSystem::WriteText(dir.File("a/unlisted.json"), R"({"type": "Probe"})"));
    AssetRegistry registry;
    registry.LoadDirectory(dir.File("a"));
    EXPECT_TRUE(registry.Contains("one"));
    EXPECT_FALSE(registry.Contains("unlisted")) << "a file the index leaves out is not read";

    testing_support::TempDir bare;
    ASSERT_TRUE(FileSystem::WriteText(bare.File("lonely.json"), R"({"type": "Probe"})"));
    // Caught by hand because the message is checked as well as the type; ADD_FAILURE covers the
    // case where nothing is thrown.
    try {
        registry.LoadDirectory(bare.path());
        ADD_FAILURE() << "a folder without an index loaded";
    } catch (const AssetError& e) {
        EXPECT_NE(std::string(e.what()).find("no asset index"), std::string::npos) << e.what();
    }
    // An indexed file that is gone is an error, not a silent gap.
    ASSERT_TRUE(FileSystem::WriteText(bare.File(asset_index::kFileName), asset_index::Format({"gone.json"})));
    EXPECT_THROW(registry.LoadDirectory(bare.path()), AssetError);
}

TEST(AssetIndexFormat, ParsesWhatTheBuildWritesAndToleratesHandEdits) {
    // The paths go in unsorted and come out in folder order, with b/x.json before b-c.json.
    EXPECT_EQ(asset_index::Parse(asset_index::Format({"b/x.json", "a.json", "b-c.json"})),
              (std::vector<std::string>{"a.json", "b/x.json", "b-c.json"}));
    // If the carriage return stayed on the first a.json, it would differ from the second and both
    // would be kept. The last comment also ends without a newline.
    EXPECT_EQ(asset_index::Parse("# comment\r\n\r\nz.json\r\na.json\na.json\n# last"),
              (std::vector<std::string>{"a.json", "z.json"}))
        << "comments, blank lines and CRLF are skipped, a repeated path counts once";
}

TEST_F(IndexedFolder, TheDiskCheckNamesEveryFileTheIndexAndTheFolderDisagreeOn) {
    // The index lies in the folder it describes, yet it is not reported as an unlisted file.
    EXPECT_EQ(asset_index::CompareWithDisk(dir.path()), std::vector<std::string>{});
    ASSERT_TRUE(FileSystem::WriteText(dir.File("a/new.json"), "{}"));
    ASSERT_EQ(std::remove(dir.File("top.json").c_str()), 0);
    const std::vector<std::string> reports = asset_index::CompareWithDisk(dir.path());
    ASSERT_EQ(reports.size(), 2u);
    // With a start position of 0, rfind can match only at the beginning, so this tests that the
    // report starts with the text. The reports come in path order, the new file before the removed
    // one.
    EXPECT_EQ(reports[0].rfind("a/new.json: in the asset folder but not in its index", 0), 0u) << reports[0];
    EXPECT_EQ(reports[1].rfind("top.json: listed in the asset index", 0), 0u) << reports[1];

    ASSERT_EQ(std::remove(dir.File(asset_index::kFileName).c_str()), 0);
    const std::vector<std::string> none = asset_index::CompareWithDisk(dir.path());
    // Without an index there is one report for the whole folder, not one for each file in it.
    ASSERT_EQ(none.size(), 1u);
    EXPECT_NE(none[0].find("the asset index is missing"), std::string::npos) << none[0];
}

}  // namespace
