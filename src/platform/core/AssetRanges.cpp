/*
 * Walks a parsed asset depth first and collects a report for each value outside its limits, up to
 * a cap, instead of throwing. Two names travel down the walk: the full path, which goes into
 * reports, and the nearest member name, which picks the rule for a number. List length and depth
 * are tested before going further down, so an oversized part gives one report and its contents are
 * not visited.
 */
#include "platform/core/AssetRanges.h"

#include <cmath>

#include <fmt/format.h>

namespace engine {

// The reference points into this object and must not outlive it.
const NumberRange& AssetRangeCheck::RangeOf(std::string_view field) const {
    auto it = rules_.find(field);
    return it == rules_.end() ? fallback_ : it->second;
}

std::vector<std::string> AssetRangeCheck::Check(const std::string& file, const std::string& asset,
                                                const nlohmann::json& j) const {
    std::vector<std::string> out;
    // The prefix ends inside an open quote, which `report` closes after the path.
    Walk(j, "", "", 0, file + ": asset '" + asset + "', field '", out);
    return out;
}

void AssetRangeCheck::Walk(const nlohmann::json& j, const std::string& path, const std::string& field, int depth,
                           const std::string& prefix, std::vector<std::string>& out) const {
    auto report = [&](const std::string& expected, const std::string& found) {
        // A damaged file can hold thousands of bad values: the first ones tell the story.
        if (out.size() < 50) out.push_back(prefix + path + "': expected " + expected + ", found " + found);
    };
    // The asset object itself is depth 0, so depth 25 is the first one refused.
    if (depth > kMaxDepth) return report(fmt::format("at most {0} levels of nesting", kMaxDepth), "deeper nesting");
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it)
            Walk(it.value(), path.empty() ? it.key() : path + "." + it.key(), it.key(), depth + 1, prefix, out);
    } else if (j.is_array()) {
        if (j.size() > kMaxListLength)
            return report(fmt::format("a list of at most {0} entries", kMaxListLength),
                          fmt::format("{0} entries", j.size()));
        // In {"size": [1, 900]} the second number has the path "size[1]" but is still judged by
        // the rule for "size".
        for (size_t i = 0; i < j.size(); ++i)
            Walk(j[i], fmt::format("{0}[{1}]", path, i), field, depth + 1, prefix, out);
    } else if (j.is_string()) {
        if (j.get_ref<const std::string&>().size() > kMaxTextLength)
            report(fmt::format("a text of at most {0} characters", kMaxTextLength),
                   fmt::format("{0} characters", j.get_ref<const std::string&>().size()));
    } else if (j.is_number()) {
        const NumberRange& r = RangeOf(field);
        // Large integers can round here: 2^53 + 1 becomes 2^53. The unsigned check below therefore
        // looks at the integer itself.
        double v = j.get<double>();
        bool inside = std::isfinite(v) && v >= r.min && v <= r.max;
        // Integers beyond what a double holds exactly are out of every range anyway.
        if (j.is_number_unsigned() && j.get<std::uint64_t>() > 9007199254740992ull) inside = false;
        if (!inside) report(fmt::format("{0} from {1} to {2}", r.what, r.min, r.max), j.dump());
    }
}

}  // namespace engine
