#pragma once
// A fresh folder under the system temp folder, removed when the object goes.
#include <string>

namespace testing_support {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }
    // Writes the asset index of what the folder holds now, as the build does for its asset
    // bundle, and returns the folder's path: the asset registry lists folders from the index.
    const std::string& Indexed() const;

private:
    std::string path_;
};

}  // namespace testing_support
