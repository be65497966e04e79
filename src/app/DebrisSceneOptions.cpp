/*
 * Reads the benchmark's flags one at a time into DebrisSceneOptions, then checks them against each
 * other. IsDebrisSceneFlag decides which flags belong here, and ParseDebrisSceneFlag relies on
 * that answer: its last branch takes whatever name it has not tested as --out. A new flag
 * therefore has to be added to both. An option is stored only after its value has passed its
 * check.
 */
#include "app/DebrisSceneMode.h"
#include "app/NumberArgs.h"

namespace app {

bool IsDebrisSceneFlag(const std::string& f) {
    return f == "--debris-scene" || f == "--pieces" || f == "--per-building" || f == "--wave-every" ||
           f == "--seconds" || f == "--physics" || f == "--budget" || f == "--ground" || f == "--out";
}

bool ParseDebrisSceneFlag(int argc, char** argv, int& i, DebrisSceneOptions& o, std::string& error) {
    const std::string flag = argv[i];
    if (flag == "--debris-scene") {
        o.enabled = true;
        return true;
    }
    if (i + 1 >= argc) {
        error = flag + " needs a value";
        return false;
    }
    // `i` is left on the value, not behind it, and has moved even when the value is then refused.
    const std::string v = argv[++i];
    double d = 0;
    long long n = 0;
    if (flag == "--pieces" || flag == "--per-building") {
        // Bounded: every piece is a live body, allocated before the first frame.
        if (!ParseWholeArg(flag, v, 1, flag == "--pieces" ? 100'000 : 10'000, n, error)) return false;
        (flag == "--pieces" ? o.scene.pieces : o.scene.perBuilding) = static_cast<int>(n);
    } else if (flag == "--wave-every" || flag == "--seconds") {
        // The lower limit is one step, as a shorter time would not hold a whole step.
        if (!ParseRealArg(flag, v, debris_scene::kStepSeconds, 86'400, d, error)) return false;
        (flag == "--wave-every" ? o.scene.waveEvery : o.scene.seconds) = d;
    } else if (flag == "--physics") {
        if (v != "game" && v != "reference") {
            error = "--physics: expected game or reference";
            return false;
        }
        o.physics = v;
    } else if (flag == "--budget") {
        std::string ignored;
        // The parser's own message is dropped because the one below names all the accepted forms;
        // "cap=0" fails here and gets that message.
        bool cap = v.rfind("cap=", 0) == 0 && ParseWholeArg(flag, v.substr(4), 1, 100'000, n, ignored);
        if (v != "game" && v != "none" && !cap) {
            error = "--budget: expected game, none or cap=N (N from 1 to 100000), got '" + v + "'";
            return false;
        }
        o.budget = v;
    } else if (flag == "--ground") {
        std::string ignored;
        bool level = v.rfind("level:", 0) == 0 && ParseWholeArg(flag, v.substr(6), 1, 999, n, ignored);
        if (v != "box" && !level) {
            error = "--ground: expected box or level:N (N a level of the game), got '" + v + "'";
            return false;
        }
        // Written back from the parsed number, so RunDebrisScene later reads exactly the number
        // checked here.
        o.ground = level ? "level:" + std::to_string(n) : v;
    } else {
        o.out = v;
    }
    return true;
}

// "game" is let through with the reference physics although no budget applies there: it is the
// default, and cannot be told apart from a flag that was left out.
bool ValidateDebrisScene(const DebrisSceneOptions& o, std::string& error) {
    if (o.physics == "reference" && o.budget != "game" && o.budget != "none") {
        error = "--physics reference has no debris budget: leave --budget out or give none";
        return false;
    }
    return true;
}

}  // namespace app
