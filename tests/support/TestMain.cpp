#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "support/ExpectLogged.h"
#include "support/TempDir.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Every test program gets its own data folder; tests that need a fresh one make their own.
    testing_support::TempDir dataDir;
    setenv("MEGASTOMP_DATA_DIR", dataDir.path().c_str(), 1);
    setenv("MEGASTOMP_HEADLESS", "1", 1);
    engine::Random::InitState(1);
    engine::Debug::SetEcho(std::getenv("MEGASTOMP_TEST_LOGS") != nullptr,
                           std::getenv("MEGASTOMP_TEST_LOGS") != nullptr);
    testing_support::FailOnUnexpectedLogs();
    return RUN_ALL_TESTS();
}
