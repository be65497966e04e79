/*
 * Converts between the file list of an asset folder and the text of its index, and checks one
 * against the other. Parse and FilesOnDisk both finish in SortedUnique, so lists from either
 * source have the same order. WriteFromDisk chains the walk, Format and the write, while
 * CompareWithDisk reads the index back and reports differences in both directions.
 */
#include "platform/core/AssetIndex.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "platform/core/FileSystem.h"

namespace engine::asset_index {

namespace {
// std::unique drops only neighbouring repeats, so the sort has to come first.
std::vector<std::string> SortedUnique(std::vector<std::string> files) {
    std::sort(files.begin(), files.end(), PathLess);
    files.erase(std::unique(files.begin(), files.end()), files.end());
    return files;
}
}  // namespace

std::vector<std::string> Parse(std::string_view text) {
    std::vector<std::string> files;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        // A last line without a newline still counts; `at` then passes the end of the text and the
        // loop stops.
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(at, end - at);
        at = end + 1;
        // Lets an index with CRLF line ends read the same; a line holding just '\r' becomes empty
        // and is skipped.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;
        files.emplace_back(line);
    }
    return SortedUnique(std::move(files));
}

std::string Format(std::vector<std::string> files) {
    // Both header lines start with '#', so Parse passes over them.
    std::string text =
        "# Every file of this asset folder, one path a line relative to it. The build writes this list\n"
        "# (cmake/AssetIndex.cmake); the game lists folders from it.\n";
    for (const std::string& file : SortedUnique(std::move(files))) text += file + "\n";
    return text;
}

std::vector<std::string> FilesOnDisk(const std::string& root) {
    namespace fs = std::filesystem;
    std::vector<std::string> files;
    std::error_code ec;
    // Errors come back in `ec` instead of being thrown: a root that cannot be opened gives an
    // empty list, and a failed step ends the walk with the files found so far.
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        std::string rel = it->path().lexically_relative(root).generic_string();
        // Compares the whole relative path, so only the index at the root is left out;
        // "sub/index.txt" is listed.
        if (rel != kFileName) files.push_back(std::move(rel));
    }
    return SortedUnique(std::move(files));
}

std::vector<std::string> CompareWithDisk(const std::string& root) {
    std::string text, error;
    // Stops here with one report, as comparing with an empty index would name every file in the
    // folder.
    if (!FileSystem::ReadText(JoinPath(root, kFileName), text, &error))
        return {error + "; the asset index is missing (the build writes it)"};
    const std::vector<std::string> indexed = Parse(text), present = FilesOnDisk(root);
    // The sets serve only for lookup. The loops run over the sorted vectors, so reports come in
    // path order, unlisted files first and then absent ones.
    const std::set<std::string> indexedSet(indexed.begin(), indexed.end()), presentSet(present.begin(), present.end());
    std::vector<std::string> reports;
    for (const std::string& file : present)
        if (!indexedSet.count(file))
            reports.push_back(file + ": in the asset folder but not in its index (" + std::string(kFileName) +
                              "); rebuild to write the index again");
    for (const std::string& file : indexed)
        if (!presentSet.count(file))
            reports.push_back(file + ": listed in the asset index (" + std::string(kFileName) +
                              ") but missing from the asset folder");
    return reports;
}

bool WriteFromDisk(const std::string& root) {
    // An index already in the folder does not end up in the new one, since FilesOnDisk leaves it
    // out.
    return FileSystem::WriteText(JoinPath(root, kFileName), Format(FilesOnDisk(root)));
}

}  // namespace engine::asset_index
