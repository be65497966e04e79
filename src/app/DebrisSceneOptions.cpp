#include <cstdlib>

#include "app/DebrisSceneMode.h"

namespace app {

namespace {

bool ToNumber(const std::string& text, double& out) {
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return !text.empty() && end && *end == '\0';
}

}  // namespace

bool IsDebrisSceneFlag(const std::string& f) {
    return f == "--debris-scene" || f == "--pieces" || f == "--per-building" || f == "--wave-every" || f == "--seconds" ||
           f == "--physics" || f == "--budget" || f == "--ground" || f == "--out";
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
    const std::string v = argv[++i];
    double d = 0;
    if (flag == "--pieces" || flag == "--per-building") {
        if (!ToNumber(v, d) || d < 1 || d != static_cast<int>(d)) {
            error = flag + ": expected a whole number of 1 or more, got '" + v + "'";
            return false;
        }
        (flag == "--pieces" ? o.scene.pieces : o.scene.perBuilding) = static_cast<int>(d);
    } else if (flag == "--wave-every" || flag == "--seconds") {
        if (!ToNumber(v, d) || d < debris_scene::kStepSeconds) {
            error = flag + ": expected seconds of at least one step (0.02), got '" + v + "'";
            return false;
        }
        (flag == "--wave-every" ? o.scene.waveEvery : o.scene.seconds) = d;
    } else if (flag == "--physics") {
        if (v != "game" && v != "reference") {
            error = "--physics: expected game or reference";
            return false;
        }
        o.physics = v;
    } else if (flag == "--budget") {
        bool cap = v.rfind("cap=", 0) == 0 && ToNumber(v.substr(4), d) && d >= 1 && d == static_cast<int>(d);
        if (v != "game" && v != "none" && !cap) {
            error = "--budget: expected game, none or cap=N (N at least 1)";
            return false;
        }
        o.budget = v;
    } else if (flag == "--ground") {
        if (v != "box") {
            error = "--ground: expected box";
            return false;
        }
        o.ground = v;
    } else {
        o.out = v;
    }
    return true;
}

bool ValidateDebrisScene(const DebrisSceneOptions& o, std::string& error) {
    if (o.physics == "reference" && o.budget != "game" && o.budget != "none") {
        error = "--physics reference has no debris budget: leave --budget out or give none";
        return false;
    }
    return true;
}

}  // namespace app
