#include "content/ui/ArtCache.h"

#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/core/CacheFile.h"
#include "platform/loop/Application.h"
#include "platform/render/Material.h"
#include "platform/ui/Sprite.h"

namespace content::art_cache {

namespace {

constexpr std::uint32_t kArtRevision = 1;

// Payload: width, height (int32), border (4 floats), linear filtering and repeat (a byte each),
// then the RGBA8 pixels.
struct Layout {
    std::int32_t width, height;
    float border[4];
    std::uint8_t filterLinear, repeat;
};

std::uint64_t KeyOf(const std::string& name) {
    std::uint64_t h = engine::cache_file::Hash(name);
    h = engine::cache_file::Hash(&kArtRevision, sizeof kArtRevision, h);
    return engine::cache_file::Hash(engine::Application::version(), h);
}

std::shared_ptr<engine::Sprite> FromPayload(const std::vector<std::uint8_t>& payload) {
    Layout l{};
    if (payload.size() < sizeof l) return nullptr;
    std::memcpy(&l, payload.data(), sizeof l);
    if (l.width <= 0 || l.height <= 0 || l.width > 4096 || l.height > 4096) return nullptr;
    const size_t bytes = static_cast<size_t>(l.width) * static_cast<size_t>(l.height) * 4;
    if (payload.size() != sizeof l + bytes) return nullptr;
    auto t = std::make_shared<engine::Texture>();
    t->width = l.width;
    t->height = l.height;
    t->filterLinear = l.filterLinear != 0;
    t->repeat = l.repeat != 0;
    t->pixels.assign(payload.begin() + static_cast<long>(sizeof l), payload.end());
    return engine::Sprite::Create(t, {}, engine::Vector4(l.border[0], l.border[1], l.border[2], l.border[3]));
}

// Only whole-texture sprites are kept (all the painted art is).
bool ToPayload(const engine::Sprite& s, std::vector<std::uint8_t>& payload) {
    const engine::Texture* t = s.texture.get();
    if (!t || s.rect.width > 0 || s.rect.height > 0) return false;
    if (t->pixels.size() != static_cast<size_t>(t->width) * static_cast<size_t>(t->height) * 4) return false;
    Layout l;
    std::memset(&l, 0, sizeof l);  // padding too: the same art writes the same bytes
    l.width = t->width;
    l.height = t->height;
    l.border[0] = s.border.x;
    l.border[1] = s.border.y;
    l.border[2] = s.border.z;
    l.border[3] = s.border.w;
    l.filterLinear = t->filterLinear ? 1 : 0;
    l.repeat = t->repeat ? 1 : 0;
    payload.resize(sizeof l + t->pixels.size());
    std::memcpy(payload.data(), &l, sizeof l);
    std::memcpy(payload.data() + sizeof l, t->pixels.data(), t->pixels.size());
    return true;
}

}  // namespace

std::string PathOf(const std::string& name) {
    return (std::filesystem::path(engine::Application::persistentDataPath()) / "cache" / "art" /
            engine::cache_file::SafeFileName(name, ".art"))
        .string();
}

std::shared_ptr<engine::Sprite> Load(const std::string& name,
                                     const std::function<std::shared_ptr<engine::Sprite>()>& paint) {
    const std::uint64_t key = KeyOf(name);
    std::vector<std::uint8_t> payload;
    if (engine::cache_file::Read(PathOf(name), key, payload))
        if (auto sprite = FromPayload(payload)) return sprite;
    std::shared_ptr<engine::Sprite> sprite = paint();
    if (sprite && ToPayload(*sprite, payload)) engine::cache_file::Write(PathOf(name), key, payload);
    return sprite;
}

}  // namespace content::art_cache
