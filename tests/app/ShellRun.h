#pragma once
// Runs a shell command and captures what it prints: the game-binary tests start the real game this
// way (the command redirects stderr when it wants it too).
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace app_testing {

struct ShellResult {
    int code = -1;  // the exit code, -1 when the command did not exit normally
    std::string out;
};

inline ShellResult RunShell(const std::string& command) {
    ShellResult r;
    FILE* p = popen(command.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf;
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
    int status = pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

}  // namespace app_testing
