/*
 * Parses the options that imitate a phone's lifecycle and applies two of them at different times.
 * The safe-area insets are set before any scene loads, while the frame rate waits until the save
 * data is loaded. The time for losing the GL context is only stored here, and the window loop acts
 * on it.
 */
#include "app/LifecycleOptions.h"

#include "app/NumberArgs.h"
#include "game/persistence/PlayerPreferences.h"
#include "platform/ui/SafeArea.h"

namespace app {
namespace {
constexpr double kMaxLifecycleSeconds = 86'400;

// "TOP,BOTTOM": each in pixels (1 and more) or as a fraction of the screen's height (below 1).
bool ParseSafeArea(const std::string& text, Options& o, std::string& error) {
    // Splits at the first comma: 90,60 gives a top of 90 and a bottom of 60. Both parts must parse
    // within 0 to 8192 before either is stored, so a bad bottom value leaves the options
    // untouched.
    const size_t comma = text.find(',');
    if (comma == std::string::npos) {
        error = "--safe-area: expected TOP,BOTTOM (pixels, or fractions of the screen height below 1)";
        return false;
    }
    double top = 0, bottom = 0;
    if (!ParseRealArg("--safe-area", text.substr(0, comma), 0, 8192, top, error) ||
        !ParseRealArg("--safe-area", text.substr(comma + 1), 0, 8192, bottom, error))
        return false;
    o.safeAreaTop = static_cast<float>(top);
    o.safeAreaBottom = static_cast<float>(bottom);
    return true;
}
}  // namespace

const char* const kLifecycleUsage = R"(phone lifecycle on the desktop:
  --safe-area TOP,BOTTOM   keep the UI out of these insets: pixels (1 and more) or fractions of the
                           screen height (below 1), e.g. 90,60 or 0.05,0.03
  --lose-gl-context-at SECONDS   (window) lose the GL context at this game time and rebuild every
                           GPU resource (F9 does the same in a window)
  --frame-rate 60|30       the frame-rate setting (30 = battery saver), stored with the settings
)";

bool ParseLifecycleOption(int argc, char** argv, int& i, Options& o, bool& handled, std::string& error) {
    const std::string a = argv[i];
    // An option not known here returns true with handled false and i unmoved, so the caller can
    // offer it elsewhere.
    handled = a == "--safe-area" || a == "--lose-gl-context-at" || a == "--frame-rate";
    if (!handled) return true;
    if (i + 1 >= argc) {
        error = a + " needs a value";
        return false;
    }
    const std::string v = argv[++i];
    if (a == "--safe-area") return ParseSafeArea(v, o, error);
    if (a == "--lose-gl-context-at") return ParseRealArg(a, v, 0, kMaxLifecycleSeconds, o.loseGlContextAt, error);
    long long rate = 0;
    if (!ParseWholeArg(a, v, 30, 60, rate, error)) return false;
    // The range check alone would let values between the two through, such as 45.
    if (rate != 30 && rate != 60) {
        error = "--frame-rate: expected 60 or 30";
        return false;
    }
    o.frameRate = static_cast<int>(rate);
    return true;
}

void ApplyLifecycleOptionsAtStart(const Options& o) { engine::SafeArea::SetInsets(o.safeAreaTop, o.safeAreaBottom); }

void ApplyLifecycleOptionsAfterLoad(const Options& o) {
    // A rate of zero or less leaves the player's stored setting alone.
    if (o.frameRate > 0) game::PlayerPreferences::SetFrameRate(o.frameRate);
}

}  // namespace app
