#pragma once
// The asset index: the list of every file of an asset folder, written by the build beside the
// files (cmake/AssetIndex.cmake) and installed with them. The game answers "which files are in
// this folder" from it, so the same code reads a folder on the desktop and the assets inside a
// phone's app package, where folders cannot be walked.
//
// Format: UTF-8 text, one path a line relative to the index's folder, '/' separated; blank lines
// and lines starting with '#' are skipped. The index does not list itself.
#include <string>
#include <string_view>
#include <vector>

namespace engine::asset_index {

inline constexpr const char* kFileName = "index.txt";

// The listed paths, in the order PathLess sorts them, each once.
std::vector<std::string> Parse(std::string_view text);
// The index text of these paths (sorted here).
std::string Format(std::vector<std::string> files);

// Desktop checks and tools: they walk a real folder, which a phone's package cannot do.
//
// Every file under `root`, relative and sorted; the index itself left out.
std::vector<std::string> FilesOnDisk(const std::string& root);
// One report per file on disk that the index leaves out and per indexed file that is not there;
// a single report when there is no index. Empty when the index and the folder agree.
std::vector<std::string> CompareWithDisk(const std::string& root);
// Writes the index of what is on disk now (tests and tools that make asset folders by hand).
bool WriteFromDisk(const std::string& root);

}  // namespace engine::asset_index
