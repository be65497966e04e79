#include "content/AssetValidation.h"

#include <exception>

#include "content/AssetRangeRules.h"
#include "content/Content.h"
#include "content/LevelCheckVerdict.h"
#include "platform/core/Assets.h"

namespace content {

std::vector<std::string> ValidateAssets(const std::string& verdictRoot) {
    engine::AssetRegistry& registry = engine::AssetRegistry::Get();
    const std::uint64_t verdictKey = verdictRoot.empty() ? 0 : level_check_verdict::KeyFor(verdictRoot);
    // A pass is recorded only after every check below found nothing, and its key holds every byte
    // of the asset files and the executable: the same files pass the same checks again, so a
    // start trusts it and makes each asset when first used instead of all of them now.
    const bool passed = level_check_verdict::Passed(verdictKey);
    std::vector<std::string> errors;
    if (!passed) {
        std::vector<std::pair<std::string, std::string>> refused;
        registry.ForEachDeclared([&](const std::string& name, const std::string& file, const nlohmann::json& json) {
            std::vector<std::string> found = AssetRanges().Check(file, name, json);
            if (found.empty()) return;
            refused.emplace_back(name, found.front());
            errors.insert(errors.end(), found.begin(), found.end());
        });
        for (auto& [name, why] : refused) registry.Refuse(name, why);
        for (std::string& e : registry.ValidateAll()) errors.push_back(std::move(e));
    }
    // The level and player checks build content from the assets; a failure there is a report too.
    try {
        for (std::string& e : Validate(!passed)) errors.push_back(std::move(e));
    } catch (const std::exception& e) {
        errors.push_back(std::string("building the levels failed: ") + e.what());
    }
    if (errors.empty() && !passed) level_check_verdict::RecordPass(verdictKey);
    // An asset that many others refer to fails once for each of them: report it once.
    std::vector<std::string> unique;
    for (std::string& e : errors) {
        bool seen = false;
        for (const std::string& u : unique)
            seen |= u == e || (e.size() > u.size() && e.compare(e.size() - u.size(), u.size(), u) == 0);
        if (!seen) unique.push_back(std::move(e));
    }
    return unique;
}

}  // namespace content
