#pragma once
// Sane ranges for every number in the authored data, checked on the parsed JSON before any
// loader runs, so a count of two billion or a coordinate of 1e308 is refused with a report
// instead of being allocated or simulated. A rule names a field (the JSON member name; list
// elements take their list's name) and the closed range its numbers must lie in; numbers of
// fields without a rule must lie in the fallback range. Lists and texts are bounded in size
// too, and nesting in depth.
#include <nlohmann/json.hpp>

#include <map>
#include <string>
#include <vector>

namespace engine {

struct NumberRange {
    double min = 0;
    double max = 0;
    const char* what = "";  // what the number is, for the report ("a count", "seconds", ...)
};

class AssetRangeCheck {
public:
    static constexpr size_t kMaxListLength = 20000;
    static constexpr size_t kMaxTextLength = 20000;
    static constexpr int kMaxDepth = 24;

    AssetRangeCheck(std::map<std::string, NumberRange, std::less<>> rules, NumberRange fallback)
        : rules_(std::move(rules)), fallback_(fallback) {}

    // One report per offending value: "file: asset 'name', field 'a.b[3]': expected ..., found ...".
    std::vector<std::string> Check(const std::string& file, const std::string& asset, const nlohmann::json& j) const;
    const NumberRange& RangeOf(std::string_view field) const;

private:
    void Walk(const nlohmann::json& j, const std::string& path, const std::string& field, int depth,
              const std::string& prefix, std::vector<std::string>& out) const;
    std::map<std::string, NumberRange, std::less<>> rules_;
    NumberRange fallback_;
};

}  // namespace engine
