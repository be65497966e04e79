#pragma once
// An error or an exception caught by the engine (a callback, routine or tween that threw) logged
// while a test runs fails that test, unless the test says it expects that line: by a fragment of
// its text, or by a regular expression.
//     testing_support::ExpectLogged expected(ExpectLogged::kErrors, "cannot read");
//     testing_support::ExpectLogged expected(ExpectLogged::kExceptions, ExpectLogged::Pattern("step [0-9]+ threw"));
// The expectation holds while it lives: in a test's body, or as a member of a fixture whose own set-up
// logs a line on purpose. count() says how many lines it took, for tests that want the line logged.
// The engine keeps a game running past such a line; a test must not pass over it unseen.
#include <regex>
#include <string>

namespace testing_support {

class ExpectLogged {
public:
    enum Kinds { kErrors = 1, kExceptions = 2, kErrorsAndExceptions = 3 };
    struct Pattern {
        explicit Pattern(std::string r) : regex(std::move(r)) {}
        std::string regex;
    };

    ExpectLogged(Kinds kinds, std::string fragment);
    ExpectLogged(Kinds kinds, Pattern pattern);
    ~ExpectLogged();
    ExpectLogged(const ExpectLogged&) = delete;
    ExpectLogged& operator=(const ExpectLogged&) = delete;

    int count() const { return count_; }
    // Takes the line when it is of an expected kind and its text fits.
    bool Take(int kind, const std::string& message);

private:
    int kinds_;
    std::string fragment_;
    bool isPattern_ = false;
    std::regex pattern_;
    int count_ = 0;
};

// Installed once by the test main.
void FailOnUnexpectedLogs();

}  // namespace testing_support
