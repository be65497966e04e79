#pragma once
// An exception caught by the engine (a callback, routine or tween that threw) logged while a test
// runs fails that test, and so does an error with MEGASTOMP_TEST_STRICT=errors, unless the test
// says it expects one:
//     testing_support::ExpectLogged expected;               // errors and exceptions
//     testing_support::ExpectLogged expected(ExpectLogged::kErrors);  // errors only
// The engine keeps a game running past such a line; a test must not pass over it unseen.
namespace testing_support {

class ExpectLogged {
public:
    enum Kinds { kErrors = 1, kExceptions = 2, kErrorsAndExceptions = 3 };
    explicit ExpectLogged(Kinds kinds = kErrorsAndExceptions);
    ~ExpectLogged();
    ExpectLogged(const ExpectLogged&) = delete;
    ExpectLogged& operator=(const ExpectLogged&) = delete;

private:
    int previous_;
};

// Installed once by the test main.
void FailOnUnexpectedLogs();

}  // namespace testing_support
