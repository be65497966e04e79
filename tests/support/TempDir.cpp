/*
 * Makes a uniquely named folder on construction and deletes it with its contents on destruction.
 */
#include "support/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "platform/core/AssetIndex.h"

namespace testing_support {

TempDir::TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "megastomp-test-XXXXXX").string();
    // mkdtemp replaces the X's in place, so the path is stored only afterwards.
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    path_ = tmpl;
}

TempDir::~TempDir() {
    // With an error code, a failed removal does not throw from the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

const std::string& TempDir::Indexed() const {
    if (!engine::asset_index::WriteFromDisk(path_))
        throw std::runtime_error("cannot write the asset index of " + path_);
    return path_;
}

}  // namespace testing_support
