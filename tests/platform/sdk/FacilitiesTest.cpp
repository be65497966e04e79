/*
 * Covers three static services: vibration with a switch and counters, an event log written as JSON
 * lines, and opening a store page by URL. Their settings, counters and listeners outlive a single
 * test, so each test sets the state it needs and undoes what refers to its own locals or folder
 * before it ends.
 */
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/loop/Application.h"
#include "platform/loop/Engine.h"
#include "platform/sdk/AnalyticsSdk.h"
#include "platform/sdk/Haptics.h"
#include "platform/sdk/StorePage.h"
#include "support/TempDir.h"

using namespace engine;

TEST(Haptics_, PlaysAndCountsEachKindOnlyWhileSwitchedOn) {
    Engine::Get().ResetAll();
    std::vector<HapticKind> played;
    Haptics::SetBackend([&](HapticKind k) { played.push_back(k); });
    Haptics::LightTap();
    Haptics::MediumTap();
    Haptics::MediumTap();
    Haptics::SetEnabled(false);
    // While switched off, a call neither reaches the backend nor counts, so LongVibration ends at
    // 1 and LightTap stays at 1.
    Haptics::LongVibration();
    Haptics::LightTap();
    Haptics::SetEnabled(true);
    Haptics::LongVibration();
    EXPECT_EQ(Haptics::Count(HapticKind::LightTap), 1);
    EXPECT_EQ(Haptics::Count(HapticKind::MediumTap), 2);
    EXPECT_EQ(Haptics::Count(HapticKind::LongVibration), 1);
    EXPECT_EQ(played, (std::vector<HapticKind>{HapticKind::LightTap, HapticKind::MediumTap, HapticKind::MediumTap,
                                               HapticKind::LongVibration}));
    Haptics::SetEnabled(false);
    Engine::Get().ResetAll();
    EXPECT_EQ(Haptics::TotalCount(), 0);
    EXPECT_TRUE(Haptics::IsEnabled()) << "a fresh run starts switched on";
    // The backend captures the local vector by reference, so it has to be removed before this test
    // returns.
    Haptics::SetBackend(nullptr);
    Haptics::LightTap();
    EXPECT_EQ(Haptics::TotalCount(), 1) << "counted without a backend too";
}

TEST(AnalyticsSdk_, WritesOneLinePerEventOnceInitialised) {
    testing_support::TempDir dir;
    AnalyticsSdk::SetFolder(dir.path());
    // Puts the log in the uninitialised state whatever ran before, so the next event is dropped
    // and counted, not written.
    AnalyticsSdk::Shutdown();
    AnalyticsSdk::NewDesignEvent("Exception");
    EXPECT_EQ(AnalyticsSdk::EventsDropped(), 1);
    AnalyticsSdk::Initialize();
    AnalyticsSdk::NewDesignEvent("Exception");
    AnalyticsSdk::NewDesignEvent("Level:Complete", 3.5f);
    // Read before Shutdown, so the events must already have reached the file by then.
    std::ifstream in(AnalyticsSdk::Path());
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["event"], "Exception");
    EXPECT_FALSE(lines[0].contains("value"));
    // 3.5 is exact in binary, so the float survives the trip through text and compares equal.
    EXPECT_EQ(lines[1]["value"], 3.5);
    EXPECT_EQ(AnalyticsSdk::EventsSent(), 2);
    AnalyticsSdk::Shutdown();
    // The folder belongs to this test's TempDir, so the log must not keep pointing at it.
    AnalyticsSdk::SetFolder({});
}

TEST(StorePage_, OpensTheProductPageOfTheApplicationAndCounts) {
    std::vector<std::string> opened;
    Application::urlOpened().AddListener([&](const std::string& url) { opened.push_back(url); });
    // The counter is shared by the whole process, so the test compares against its value at the
    // start.
    int before = StorePage::OpenCount();
    StorePage::Open("com.corvane.megastomp");
    EXPECT_EQ(StorePage::OpenCount(), before + 1);
    EXPECT_EQ(StorePage::lastUrl(), "market://details?id=com.corvane.megastomp");
    StorePage::SetUrlPattern("https://store.example/app/{0}");
    StorePage::Open("x");
    // The pattern is static as well, so it is put back for later callers. The id takes the place
    // of {0}, which turns "x" into the address ending in /app/x.
    StorePage::SetUrlPattern(StorePage::kDefaultPattern);
    Application::urlOpened().RemoveAllListeners();
    EXPECT_EQ(opened,
              (std::vector<std::string>{"market://details?id=com.corvane.megastomp", "https://store.example/app/x"}));
}
