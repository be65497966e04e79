// The painted HUD art is kept in the data folder: painted once, read back after, and painted
// and stored again when its file is missing or damaged.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "content/ui/ArtCache.h"
#include "content/ui/Paint.h"
#include "platform/loop/Application.h"
#include "platform/render/Material.h"
#include "platform/ui/Sprite.h"
#include "support/TempDir.h"

using namespace content;

TEST(ArtCache, ArtIsPaintedOnceAndADamagedFileIsPaintedAgain) {
    testing_support::TempDir data;
    engine::Application::SetPersistentDataPath(data.path());
    int painted = 0;
    auto paint = [&] {
        ++painted;
        paint::Canvas c(32, 16);
        c.Draw(paint::RoundRect({16, 8}, {14, 6}, 5), engine::Color(1, 0.5f, 0.25f, 1));
        return c.ToSprite({4, 3, 4, 3});
    };
    const auto first = art_cache::Load("test/badge", paint);
    ASSERT_EQ(painted, 1);
    const auto again = art_cache::Load("test/badge", paint);
    EXPECT_EQ(painted, 1);  // read back
    ASSERT_NE(again->texture, nullptr);
    EXPECT_EQ(again->texture->pixels, first->texture->pixels);
    EXPECT_EQ(again->texture->width, 32);
    EXPECT_EQ(again->border, first->border);
    EXPECT_EQ(again->texture->repeat, first->texture->repeat);

    const std::string path = art_cache::PathOf("test/badge");
    auto bytes = [&] {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string good = bytes();
    std::string flipped = good;
    flipped[good.size() - 7] ^= 0x11;
    const std::string damages[] = {"", good.substr(0, good.size() / 2), flipped, good + "!"};
    for (const std::string& damaged : damages) {
        SCOPED_TRACE(damaged.size());
        std::ofstream(path, std::ios::binary | std::ios::trunc) << damaged;
        const int before = painted;
        const auto sprite = art_cache::Load("test/badge", paint);
        EXPECT_EQ(painted, before + 1);
        EXPECT_EQ(sprite->texture->pixels, first->texture->pixels);
        EXPECT_EQ(bytes(), good);
    }
    std::filesystem::remove(path);
    art_cache::Load("test/badge", paint);
    EXPECT_EQ(bytes(), good);
    engine::Application::SetPersistentDataPath("");
}

// A portrait's file is named after its sprite, but its colour comes from the catalogue: the
// recipe joins the key, so a changed colour paints it again instead of showing the old one.
TEST(ArtCache, AChangedRecipePaintsTheArtAgain) {
    testing_support::TempDir data;
    engine::Application::SetPersistentDataPath(data.path());
    int painted = 0;
    engine::Color colour(1, 0, 0, 1);
    auto paint = [&] {
        ++painted;
        paint::Canvas c(8, 8);
        c.Draw(paint::Circle({4, 4}, 3), colour);
        return c.ToSprite();
    };
    const auto red = art_cache::Load("test/dot", paint, "red");
    art_cache::Load("test/dot", paint, "red");
    EXPECT_EQ(painted, 1);
    colour = engine::Color(0, 0, 1, 1);
    const auto blue = art_cache::Load("test/dot", paint, "blue");
    EXPECT_EQ(painted, 2);
    EXPECT_NE(blue->texture->pixels, red->texture->pixels);
    const auto blueAgain = art_cache::Load("test/dot", paint, "blue");
    EXPECT_EQ(painted, 2);
    EXPECT_EQ(blueAgain->texture->pixels, blue->texture->pixels);
    EXPECT_EQ(art_cache::Load("test/dot", paint)->texture->pixels, blue->texture->pixels);
    EXPECT_EQ(painted, 3) << "no recipe is a recipe of its own";
    engine::Application::SetPersistentDataPath("");
}

// A clip's frames are read straight into the texture the clip keeps: painted once, read back
// after, and painted again when the file is damaged or was made at another size.
TEST(ArtCache, AFrameIsReadIntoItsTextureOrPaintedThere) {
    testing_support::TempDir data;
    engine::Application::SetPersistentDataPath(data.path());
    int painted = 0;
    auto paint = [&](engine::Texture& t) {
        ++painted;
        for (int y = 0; y < t.height; ++y)
            for (int x = 0; x < t.width; ++x) t.SetPixel(x, y, engine::Color(x / 8.f, y / 8.f, 0.5f, 1));
    };
    engine::Texture first, again, wider;
    first.Resize(8, 4);
    art_cache::LoadInto("test/frame", first, paint);
    again.Resize(8, 4);
    art_cache::LoadInto("test/frame", again, paint);
    EXPECT_EQ(painted, 1);
    EXPECT_EQ(again.pixels, first.pixels);

    wider.Resize(16, 4);
    art_cache::LoadInto("test/frame", wider, paint);
    EXPECT_EQ(painted, 2) << "a file of another size is not read into the texture";

    const std::string path = art_cache::PathOf("test/frame");
    std::string bytes;
    {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    bytes[bytes.size() - 3] ^= 0x40;
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    engine::Texture damaged;
    damaged.Resize(16, 4);
    art_cache::LoadInto("test/frame", damaged, paint);
    EXPECT_EQ(painted, 3);
    EXPECT_EQ(damaged.pixels, wider.pixels) << "painted whole again over what the damaged read left";
    engine::Application::SetPersistentDataPath("");
}
