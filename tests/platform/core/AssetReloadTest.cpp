// Reloading a tuning file while the game runs: all or nothing, old values kept on any fault.
#include <gtest/gtest.h>

#include "platform/core/AssetLoadContext.h"
#include "support/TempDir.h"

namespace {
using engine::AssetRegistry;

// The smallest useful tuning asset: one number, so a test can tell old values from new at a
// glance.
class SpeedTuning : public engine::Asset {
public:
    const char* TypeName() const override { return "SpeedTuning"; }
    float speed = 0;
};

class AssetReloadTest : public ::testing::Test {
protected:
    void SetUp() override {
        reg.Clear();
        // Builds a new object on each load instead of changing the old one, which lets a failed
        // reload leave the current asset untouched.
        reg.RegisterType("SpeedTuning", [](const engine::AssetLoadContext& c) {
            auto t = std::make_unique<SpeedTuning>();
            t->speed = c.Get<float>("speed");
            if (t->speed < 0) c.Fail("speed", "a speed of 0 or more");
            return t;
        });
        Write(R"({"type": "SpeedTuning", "speed": 1.5})");
        reg.LoadDirectory(dir.Indexed());
    }
    void TearDown() override { reg.Clear(); }
    // A failed ASSERT returns from this helper only and does not stop the test that called it.
    void Write(const std::string& text) { ASSERT_TRUE(engine::FileSystem::WriteText(dir.File("run.json"), text)); }
    // Looks the asset up again on each call, so it sees a replacement that a pointer kept from
    // earlier would not.
    float Speed() { return reg.Find<SpeedTuning>("run")->speed; }
    AssetRegistry& reg = AssetRegistry::Get();
    testing_support::TempDir dir;
};

TEST_F(AssetReloadTest, AValidFileReplacesTheValuesAndTheOldAssetStaysUsable) {
    SpeedTuning* old = reg.Find<SpeedTuning>("run");
    EXPECT_EQ(reg.TuningFiles(), std::vector<std::string>{"run.json"});
    Write(R"({"type": "SpeedTuning", "speed": 4})");
    std::string error;
    ASSERT_TRUE(reg.ReloadFile(dir.path(), "run.json", error)) << error;
    EXPECT_EQ(Speed(), 4.f);
    EXPECT_EQ(old->speed, 1.5f);  // whoever was built from it still reads valid memory
}

TEST_F(AssetReloadTest, AFileThatDoesNotValidateKeepsTheOldValuesAndSaysWhy) {
    // Pairs a file text with words its error must contain. The cases run from broken syntax
    // through a missing, out of range or wrongly typed value to a changed type and a changed set
    // of assets.
    struct Case {
        const char* text;
        const char* says;
    } cases[] = {
        {R"({"type": "SpeedTuning", "speed": )", "malformed JSON"},
        {R"({"type": "SpeedTuning"})", "speed"},
        {R"({"type": "SpeedTuning", "speed": -2})", "a speed of 0 or more"},
        {R"({"type": "SpeedTuning", "speed": "fast"})", "speed"},
        {R"({"type": "OtherTuning", "speed": 2})", "retype"},
        {R"({"assets": [{"name": "run", "type": "SpeedTuning", "speed": 2}, {"name": "walk", "type": "SpeedTuning", "speed": 1}]})",
         "add or remove"},
    };
    for (const Case& c : cases) {
        Write(c.text);
        std::string error;
        EXPECT_FALSE(reg.ReloadFile(dir.path(), "run.json", error)) << c.text;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.text << " -> " << error;
        EXPECT_NE(error.find("run.json"), std::string::npos) << error;
        // The value must still be 1.5 after every rejected file, so each case starts from the same
        // state as the first.
        EXPECT_EQ(Speed(), 1.5f) << c.text;
    }
}

}  // namespace
