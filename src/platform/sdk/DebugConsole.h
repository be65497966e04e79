#pragma once
// The in-game debug console as the game sees it: containers of options (grouped by category,
// each with a display name, a type, an optional range, an increment and a wrap rule) and
// actions, the panel's open state with its visibility notification, and short notices shown
// on screen. How the panel is drawn is a backend's business (Dear ImGui on the desktop); with
// no backend the same options are still reachable by name (the --debug command line).
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Callback.h"

namespace engine {

enum class DebugOptionType { Bool, Int, Float, String, Action };

struct DebugOption {
    std::string category;
    std::string name;
    std::string displayName;  // the name when empty
    DebugOptionType type = DebugOptionType::Bool;
    bool readOnly = false;
    // The accepted range, evaluated when used (a list's length can change); none when unset.
    std::function<void(double& min, double& max)> range;
    bool wrap = false;  // the setter brings out-of-range values back cyclically
    double step = 0;    // the increment of the editor's arrow buttons (0: the editor's default)
    std::function<std::string()> get;
    std::function<void(const std::string&)> set;
    std::function<void()> invoke;  // actions

    const std::string& label() const { return displayName.empty() ? name : displayName; }
};

// An object whose options the console lists.
class DebugOptionsContainer {
public:
    virtual ~DebugOptionsContainer() = default;
    virtual const std::vector<DebugOption>& DebugOptionList() const = 0;
};

class DebugConsole {
public:
    static void AddOptionsContainer(DebugOptionsContainer* container);
    static void RemoveOptionsContainer(DebugOptionsContainer* container);
    static const std::vector<DebugOptionsContainer*>& containers();

    // The option of that name among every container (null when none).
    static const DebugOption* Find(const std::string& name);
    // Writes an option from text as the console's editors do: booleans accept true/false/1/0,
    // numbers must parse completely and are clamped into the range unless the option wraps.
    // False (with the reason) for an unknown option, a read-only one, an action or bad text.
    static bool SetValue(const std::string& name, const std::string& text, std::string& error);
    static bool Invoke(const std::string& name, std::string& error);

    // Whether a panel can be shown at all (a backend is installed in a development build).
    static bool available() { return available_; }
    static void SetAvailable(bool available) { available_ = available; }
    static bool isOpen() { return open_; }
    // Opening or closing raises panelVisibilityChanged (only on a change).
    static void SetOpen(bool open);
    static void Toggle() { SetOpen(!open_); }
    static CallbackList<bool>& panelVisibilityChanged();

    // Notices shown on screen over the game for a few seconds (asset reload failures).
    struct Notice {
        std::string text;
        double shownAt = 0;  // real time
        bool error = false;
    };
    static void ShowNotice(const std::string& text, bool error);
    static const std::vector<Notice>& notices();
    static void ExpireNotices(double now, double seconds);

    // Empties everything (tests; the engine's reset).
    static void Reset();

private:
    static bool available_, open_;
};

}  // namespace engine
