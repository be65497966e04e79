/*
 * Keeps the registry of option containers, the panel's open state and the on-screen notices, with
 * no drawing of its own. Reads and writes by name go through Find, which searches the containers
 * in the order they were added; SetValue then checks the text against the option's type and passes
 * a normalised string to its setter. The state is static and has no locking, and containers are
 * held as plain pointers, so an owner has to remove its container before destroying it.
 */
#include "platform/sdk/DebugConsole.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/loop/Time.h"

namespace engine {
namespace {
std::vector<DebugOptionsContainer*>& Containers() {
    static std::vector<DebugOptionsContainer*> list;
    return list;
}
std::vector<DebugConsole::Notice>& Notices() {
    static std::vector<DebugConsole::Notice> list;
    return list;
}
bool ParseNumber(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    // The whole text must be consumed, so "3px" fails; infinity and NaN parse in strtod but are
    // refused here.
    return end && *end == '\0' && std::isfinite(out);
}
std::string FormatNumber(double v, bool integer) {
    if (integer) return std::to_string(static_cast<long long>(v));
    std::string s = std::to_string(v);
    // to_string writes six decimals, so the point shields the zeros of the whole part: 100 goes
    // from "100.000000" to "100." and then "100", while 2.5 ends as "2.5".
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}
}  // namespace

bool DebugConsole::available_ = false, DebugConsole::open_ = false;

void DebugConsole::AddOptionsContainer(DebugOptionsContainer* container) {
    auto& list = Containers();
    if (container && std::find(list.begin(), list.end(), container) == list.end()) list.push_back(container);
}

void DebugConsole::RemoveOptionsContainer(DebugOptionsContainer* container) { std::erase(Containers(), container); }

const std::vector<DebugOptionsContainer*>& DebugConsole::containers() { return Containers(); }

const DebugOption* DebugConsole::Find(const std::string& name) {
    // With duplicate names the first match wins. The pointer refers into the container's own list,
    // so it should not be kept beyond a change to that list.
    for (DebugOptionsContainer* c : Containers())
        for (const DebugOption& o : c->DebugOptionList())
            if (o.name == name) return &o;
    return nullptr;
}

bool DebugConsole::SetValue(const std::string& name, const std::string& text, std::string& error) {
    const DebugOption* o = Find(name);
    if (!o) {
        error = "no debug option named '" + name + "'";
        return false;
    }
    if (o->type == DebugOptionType::Action) {
        error = "'" + name + "' is an action, not a value";
        return false;
    }
    if (o->readOnly || !o->set) {
        error = "'" + name + "' is read-only";
        return false;
    }
    switch (o->type) {
        case DebugOptionType::Bool: {
            if (text == "true" || text == "1" || text == "on")
                o->set("true");
            else if (text == "false" || text == "0" || text == "off")
                o->set("false");
            else {
                error = "'" + name + "' expects true or false, got '" + text + "'";
                return false;
            }
            return true;
        }
        case DebugOptionType::Int:
        case DebugOptionType::Float: {
            double v = 0;
            const bool integer = o->type == DebugOptionType::Int;
            // Int options are parsed as doubles too, so "1e3" is accepted and set as "1000", while
            // "2.5" is refused.
            if (!ParseNumber(text, v) || (integer && v != std::floor(v))) {
                error = "'" + name + "' expects " + (integer ? "a whole number" : "a number") + ", got '" + text + "'";
                return false;
            }
            // A wrapping option gets the raw number because its setter does the cycling; clamping
            // first would pin it to the end of the range.
            if (o->range && !o->wrap) {
                double min = 0, max = 0;
                o->range(min, max);
                // An inverted range, such as 0 to -1 for an empty list, skips the clamp, since
                // std::clamp requires min not to exceed max.
                if (min <= max) v = std::clamp(v, min, max);
            }
            o->set(FormatNumber(v, integer));
            return true;
        }
        case DebugOptionType::String: o->set(text); return true;
        case DebugOptionType::Action: break;
    }
    return false;
}

bool DebugConsole::Invoke(const std::string& name, std::string& error) {
    const DebugOption* o = Find(name);
    if (!o || o->type != DebugOptionType::Action || !o->invoke) {
        error = "no debug action named '" + name + "'";
        return false;
    }
    o->invoke();
    return true;
}

void DebugConsole::SetOpen(bool open) {
    if (open == open_) return;
    // Stored before the listeners run, so one that asks isOpen() sees the new state.
    open_ = open;
    panelVisibilityChanged().Invoke(open);
}

CallbackList<bool>& DebugConsole::panelVisibilityChanged() {
    static CallbackList<bool> list;
    return list;
}

void DebugConsole::ShowNotice(const std::string& text, bool error) {
    Notices().push_back({text, Time::realtimeSinceStartup(), error});
    // At most eight notices are kept; a ninth pushes out the oldest.
    if (Notices().size() > 8) Notices().erase(Notices().begin());
}

const std::vector<DebugConsole::Notice>& DebugConsole::notices() { return Notices(); }

void DebugConsole::ExpireNotices(double now, double seconds) {
    // `now` has to come from realtimeSinceStartup, the clock that stamped shownAt.
    std::erase_if(Notices(), [&](const Notice& n) { return now - n.shownAt > seconds; });
}

void DebugConsole::Reset() {
    Containers().clear();
    Notices().clear();
    panelVisibilityChanged().RemoveAllListeners();
    open_ = false;
}

}  // namespace engine
