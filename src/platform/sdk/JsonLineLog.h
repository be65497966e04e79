#pragma once
// An append-only file of JSON records, one per line, in the data folder (or a folder given
// explicitly). Each record starts with its sequence number in the file (a later run goes on
// counting), the frame and the real time, so the records can be checked for order. Every line
// is flushed when written.
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

class JsonLineLog {
public:
    explicit JsonLineLog(std::string fileName, std::string folder = {});

    // "" = the data folder at the moment of each write.
    void SetFolder(std::string folder) {
        folder_ = std::move(folder);
        counted_ = false;
    }
    std::string path() const;
    // Writes `record` after "seq", "frame" and "time"; returns the line written ("" on failure).
    std::string Append(const nlohmann::ordered_json& record);
    // Lines in the file (as far as this log knows: counted at its first write).
    int lines() const { return lines_; }

private:
    std::string fileName_;
    std::string folder_;
    int lines_ = 0;
    bool counted_ = false;
    bool warned_ = false;
};

}  // namespace engine
