// One asset file through what every start runs on it before anything is built: the parse and
// declaration of its assets, the range check of every number, and the typed field reads a
// loader makes. Only AssetError may come out (the check's own report); anything else, or a
// sanitizer finding, is a crash.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "content/AssetRangeRules.h"
#include "platform/core/AssetIndex.h"
#include "platform/core/AssetLoadContext.h"
#include "platform/core/Assets.h"

namespace {
using engine::AssetLoadContext;

class Probe : public engine::Asset {
public:
    const char* TypeName() const override { return "Probe"; }
};

// Reads every field as every type a loader asks for, as a loader would, keeping what reads.
std::unique_ptr<engine::Asset> ProbeLoader(const AssetLoadContext& c) {
    for (auto it = c.json().begin(); it != c.json().end(); ++it) {
        const std::string& f = it.key();
        auto attempt = [&](auto read) {
            try {
                read();
            } catch (const engine::AssetError&) {}
        };
        attempt([&] { (void)c.Get<int>(f); });
        attempt([&] { (void)c.Get<long long>(f); });
        attempt([&] { (void)c.Get<float>(f); });
        attempt([&] { (void)c.Get<bool>(f, false); });
        attempt([&] { (void)c.Get<std::string>(f); });
        attempt([&] { (void)c.Get<engine::Vector2>(f); });
        attempt([&] { (void)c.Get<engine::Vector3>(f); });
        attempt([&] { (void)c.Get<engine::Color>(f); });
        attempt([&] { (void)c.Get<std::vector<float>>(f); });
        attempt([&] { (void)c.Get<std::vector<int>>(f); });
        attempt([&] { (void)c.Get<std::vector<std::string>>(f); });
        attempt([&] { (void)c.Get<std::vector<engine::Vector3>>(f); });
        attempt([&] { (void)c.GetOptionalAsset<engine::Asset>(f); });
        attempt([&] { (void)c.GetAssetList<engine::Asset>(f); });
    }
    return std::make_unique<Probe>();
}

std::string Folder() {
    static std::string dir = [] {
        char pattern[] = "/tmp/megastomp-fuzz-assets-XXXXXX";
        const char* made = mkdtemp(pattern);
        if (!made) std::abort();
        // The registry lists the folder from its index: it holds the one input file.
        if (!engine::FileSystem::WriteText(std::string(made) + "/" + engine::asset_index::kFileName,
                                           engine::asset_index::Format({"input.json"})))
            std::abort();
        return std::string(made);
    }();
    return dir;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string dir = Folder();
    if (!engine::FileSystem::WriteText(dir + "/input.json", std::string(reinterpret_cast<const char*>(data), size)))
        std::abort();
    engine::AssetRegistry registry;
    try {
        registry.LoadDirectory(dir);
    } catch (const engine::AssetError&) {
        return 0;  // refused with a report: the syntax-level checks
    }
    std::vector<std::pair<std::string, std::string>> refused;
    registry.ForEachDeclared([&](const std::string& name, const std::string& file, const nlohmann::json& json) {
        auto found = content::AssetRanges().Check(file, name, json);
        if (!found.empty()) refused.emplace_back(name, found.front());
        if (json.contains("type") && json["type"].is_string())
            registry.RegisterType(json["type"].get<std::string>(), ProbeLoader);
    });
    for (auto& [name, why] : refused) registry.Refuse(name, why);
    (void)registry.ValidateAll();
    return 0;
}
