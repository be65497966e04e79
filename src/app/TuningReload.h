#pragma once
// Live tuning in development builds: the tuning files are watched (and F5 reloads them all), a
// changed file that validates replaces its assets and the level restarts with the new numbers; a
// file that does not validate keeps the old values, and the console's notice says why on screen.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace app {

class TuningReload {
public:
    explicit TuningReload(std::string root);
    // Once per frame; looks at the files' times every half second of real time.
    void Poll();
    // Reloads these files now (all when empty); true when every one validated.
    bool Reload(const std::vector<std::string>& files);

private:
    std::string root_;
    std::map<std::string, std::filesystem::file_time_type> seen_;
    double nextCheck_ = 0;
};

}  // namespace app
