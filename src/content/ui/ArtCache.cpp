/*
 * Keeps painted pictures on disk, so that a later run reads their pixels instead of painting them
 * again. Load and LoadInto both build a key from the name and the revision of the art, try the
 * stored file, and on a miss paint the picture and write it back. Load hands out a new sprite,
 * while LoadInto fills a texture whose size and pixel buffer the caller has already set up.
 */
#include "content/ui/ArtCache.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/core/CacheFile.h"
#include "platform/loop/Application.h"
#include "platform/render/Material.h"
#include "platform/ui/Sprite.h"

namespace content::art_cache {

namespace {

// Part of every key: raise it when the painting code or Layout changes, and all files written
// before miss and are painted anew.
constexpr std::uint32_t kArtRevision = 1;

// Payload: width, height (int32), border (4 floats), linear filtering and repeat (a byte each),
// then the RGBA8 pixels.
struct Layout {
    // Written to disk as raw memory: 26 bytes of fields, padded to 28. Reordering or resizing a
    // field changes the meaning of stored files.
    std::int32_t width, height;
    float border[4];
    std::uint8_t filterLinear, repeat;
};

// Each hash seeds the next, so a change in any ingredient changes the key. An empty recipe is
// skipped.
std::uint64_t KeyOf(const std::string& name, const std::string& recipe) {
    std::uint64_t h = engine::cache_file::Hash(name);
    if (!recipe.empty()) h = engine::cache_file::Hash(recipe, h);
    h = engine::cache_file::Hash(&kArtRevision, sizeof kArtRevision, h);
    return engine::cache_file::Hash(engine::Application::version(), h);
}

// Checked before the pixel buffer is sized, so a damaged header can ask for 64 MiB at most (4096 x
// 4096 x 4).
bool Plausible(const Layout& l) { return l.width > 0 && l.height > 0 && l.width <= 4096 && l.height <= 4096; }

// The pixels are read straight into the texture.
std::shared_ptr<engine::Sprite> Read(const std::string& name, std::uint64_t key) {
    Layout l{};
    auto t = std::make_shared<engine::Texture>();
    // The callback relies on the header being in l already. It returns where the pixels go, or
    // null to refuse them; a 64 x 32 picture must bring exactly 8192 bytes.
    const bool sound = engine::cache_file::Read(PathOf(name), key, &l, sizeof l, [&](std::uint64_t bytes) -> void* {
        if (!Plausible(l) || bytes != static_cast<std::uint64_t>(l.width) * static_cast<std::uint64_t>(l.height) * 4)
            return nullptr;
        t->pixels.resize(static_cast<size_t>(bytes));
        return t->pixels.data();
    });
    if (!sound || t->pixels.empty()) return nullptr;
    t->width = l.width;
    t->height = l.height;
    t->filterLinear = l.filterLinear != 0;
    t->repeat = l.repeat != 0;
    return engine::Sprite::Create(t, {}, engine::Vector4(l.border[0], l.border[1], l.border[2], l.border[3]));
}

bool WriteTexture(const std::string& name, std::uint64_t key, const engine::Texture& t, engine::Vector4 border) {
    if (t.width <= 0 || t.height <= 0) return false;
    if (t.pixels.size() != static_cast<size_t>(t.width) * static_cast<size_t>(t.height) * 4) return false;
    Layout l;
    std::memset(&l, 0, sizeof l);  // padding too: the same art writes the same bytes
    l.width = t.width;
    l.height = t.height;
    l.border[0] = border.x;
    l.border[1] = border.y;
    l.border[2] = border.z;
    l.border[3] = border.w;
    l.filterLinear = t.filterLinear ? 1 : 0;
    l.repeat = t.repeat ? 1 : 0;
    return engine::cache_file::Write(PathOf(name), key, &l, sizeof l, t.pixels.data(), t.pixels.size());
}

// Only whole-texture sprites are kept (all the painted art is).
bool Write(const std::string& name, std::uint64_t key, const engine::Sprite& s) {
    const engine::Texture* t = s.texture.get();
    // A rect without size means the whole texture. Layout has no room for a rect, so a cut-out
    // could not be restored.
    if (!t || s.rect.width > 0 || s.rect.height > 0) return false;
    return WriteTexture(name, key, *t, s.border);
}

}  // namespace

// The path depends on the name alone and not on the key, so a name holds one picture at a time and
// repainted art replaces the old file.
std::string PathOf(const std::string& name) {
    return (std::filesystem::path(engine::Application::persistentDataPath()) / "cache" / "art" /
            engine::cache_file::SafeFileName(name, ".art"))
        .string();
}

std::shared_ptr<engine::Sprite> Load(const std::string& name,
                                     const std::function<std::shared_ptr<engine::Sprite>()>& paint,
                                     const std::string& recipe) {
    const std::uint64_t key = KeyOf(name, recipe);
    if (auto sprite = Read(name, key)) return sprite;
    std::shared_ptr<engine::Sprite> sprite = paint();
    // The result of the write is ignored, since a failure only means painting again next time. A
    // null sprite is not stored.
    if (sprite) Write(name, key, *sprite);
    return sprite;
}

void LoadInto(const std::string& name, engine::Texture& texture, const std::function<void(engine::Texture&)>& paint) {
    const std::uint64_t key = KeyOf(name, {});
    Layout l{};
    // Negative sizes count as zero here, as they would otherwise turn into huge unsigned numbers.
    const size_t bytes =
        static_cast<size_t>(std::max(texture.width, 0)) * static_cast<size_t>(std::max(texture.height, 0)) * 4;
    const bool sound = bytes > 0 && texture.pixels.size() == bytes &&
                       engine::cache_file::Read(PathOf(name), key, &l, sizeof l, [&](std::uint64_t size) -> void* {
                           // The file must match the caller's texture exactly, because the pixels
                           // land in its existing buffer. Filtering and repeat stay as the caller
                           // set them.
                           return l.width == texture.width && l.height == texture.height && size == bytes
                                      ? texture.pixels.data()
                                      : nullptr;
                       });
    if (sound) return;
    std::fill(texture.pixels.begin(), texture.pixels.end(), std::uint8_t{0});  // a damaged read may have begun
    paint(texture);
    WriteTexture(name, key, texture, engine::Vector4(0));
}

}  // namespace content::art_cache
