#pragma once
// The level checks build every level to look at its track and end section: most of a start.
// When every check of the assets passes (ranges, loaders, levels), the verdict is kept in the data
// folder (cache/checks/levels.ok), keyed by the bytes of every asset file, the game's version and
// the executable itself; a later start with the same key trusts it: it builds no level, walks no
// range and makes each asset when first used. A missing, damaged or stale verdict means the
// checks run again; only a pass is ever recorded.
#include <cstdint>
#include <string>

namespace content::level_check_verdict {

// The key for the assets under `assetRoot` and this executable; 0 when either cannot be read
// (then nothing is trusted or recorded).
std::uint64_t KeyFor(const std::string& assetRoot);
std::string PathOf();
// True when a sound verdict for `key` is on file.
bool Passed(std::uint64_t key);
// Records a pass for `key` (quietly does nothing when the folder cannot be written).
void RecordPass(std::uint64_t key);

}  // namespace content::level_check_verdict
