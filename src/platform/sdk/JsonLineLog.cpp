#include "platform/sdk/JsonLineLog.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "platform/loop/Application.h"
#include "platform/loop/Time.h"

namespace engine {

JsonLineLog::JsonLineLog(std::string fileName, std::string folder)
    : fileName_(std::move(fileName)), folder_(std::move(folder)) {}

std::string JsonLineLog::path() const {
    std::string folder = folder_.empty() ? Application::persistentDataPath() : folder_;
    return folder + "/" + fileName_;
}

std::string JsonLineLog::Append(const nlohmann::ordered_json& record) {
    if (!counted_) {
        // A later run continues the numbering of the file it appends to.
        counted_ = true;
        std::string existing;
        if (FileSystem::ReadText(path(), existing))
            lines_ = static_cast<int>(std::count(existing.begin(), existing.end(), '\n'));
    }
    nlohmann::ordered_json line;
    line["seq"] = lines_ + 1;
    line["frame"] = Time::frameCount();
    line["time"] = std::round(Time::unscaledTime() * 1000.0) / 1000.0;
    for (auto it = record.begin(); it != record.end(); ++it) line[it.key()] = it.value();
    std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (!FileSystem::AppendLine(path(), text)) {
        // A warning, never an error: an error line would itself be reported as an event.
        if (!warned_) Debug::LogWarningFormat("Could not append to {0}", path());
        warned_ = true;
        return {};
    }
    ++lines_;
    return text;
}

}  // namespace engine
