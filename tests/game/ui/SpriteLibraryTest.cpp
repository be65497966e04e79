// Made sprites live as long as something shows them: a portrait asked for twice while shown is
// drawn once, and once every image has let it go it is freed and drawn again on the next ask.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/ui/SpriteLibrary.h"
#include "platform/render/Material.h"
#include "platform/ui/Sprite.h"

namespace {

// Counts the runs of the maker. It is shared by the whole process, so SetUp puts it back to 0 for
// each test.
int drawn = 0;

// Returns a fresh sprite on each call whatever the name, so two equal pointers can only come from
// sharing in the library.
std::shared_ptr<engine::Sprite> Portrait(std::string_view) {
    ++drawn;
    auto texture = std::make_shared<engine::Texture>();
    texture->Resize(4, 4);
    return engine::Sprite::Create(texture);
}

class SpriteLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The library's state is static and outlives a test, so it is cleared before and after to
        // keep makers and sprites from leaking into the next one.
        game::SpriteLibrary::Clear();
        drawn = 0;
        game::SpriteLibrary::RegisterMaker("Icon_", Portrait);
    }
    void TearDown() override { game::SpriteLibrary::Clear(); }
};

TEST_F(SpriteLibraryTest, AMadeSpriteIsSharedWhileShownAndDrawnAgainOnceLetGo) {
    // A weak pointer observes the sprite without keeping it alive. The inner block ends the last
    // strong reference held here.
    std::weak_ptr<engine::Sprite> watch;
    {
        std::shared_ptr<engine::Sprite> shown = game::SpriteLibrary::Find("Icon_Zilla");
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(game::SpriteLibrary::Find("Icon_Zilla"), shown) << "a shown sprite is handed out again";
        EXPECT_EQ(drawn, 1);
        EXPECT_NE(game::SpriteLibrary::Find("Icon_Kong"), shown) << "each name has its own sprite";
        EXPECT_EQ(drawn, 2);
        watch = shown;
    }
    EXPECT_TRUE(watch.expired()) << "the library keeps no made sprite that nothing shows";
    EXPECT_NE(game::SpriteLibrary::Find("Icon_Zilla"), nullptr);
    EXPECT_EQ(drawn, 3) << "drawn again when asked for after it was let go";
    EXPECT_TRUE(game::SpriteLibrary::Has("Icon_Zilla"));
}

TEST_F(SpriteLibraryTest, ARegisteredSpriteStaysForTheProcess) {
    std::weak_ptr<engine::Sprite> watch;
    {
        // Made by hand without the maker. When the block ends the local references are gone, so a
        // living sprite must be owned by the library.
        auto texture = std::make_shared<engine::Texture>();
        texture->Resize(2, 2);
        auto ready = engine::Sprite::Create(texture);
        watch = ready;
        game::SpriteLibrary::Register("Icon_playerHp", ready);
    }
    EXPECT_FALSE(watch.expired());
    EXPECT_EQ(game::SpriteLibrary::Find("Icon_playerHp"), watch.lock());
    EXPECT_EQ(drawn, 0) << "a registered name wins over the family's maker";
}

}  // namespace
