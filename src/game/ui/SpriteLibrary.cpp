/*
 * Resolves a name in a fixed order: registered sprites, made sprites still alive, then a maker
 * chosen by prefix. The static methods share one process-wide Library.
 */
#include "game/ui/SpriteLibrary.h"

#include <map>
#include <set>

#include "platform/core/Log.h"
#include "platform/ui/Sprite.h"

namespace game {

namespace {
struct Library {
    std::map<std::string, std::shared_ptr<engine::Sprite>, std::less<>> sprites;
    // Made sprites, held by whoever shows them: a portrait goes with the last image showing it.
    std::map<std::string, std::weak_ptr<engine::Sprite>, std::less<>> made;
    std::map<std::string, SpriteLibrary::Maker, std::less<>> makers;
    std::set<std::string, std::less<>> warned;
};
// Built on first use, so registration works whatever order static objects are initialised in.
Library& Lib() {
    static Library lib;
    return lib;
}
// Prefixes "Icon_" and "Icon_Z" both match "Icon_Zilla", and the longer one wins. An empty prefix
// matches every name, as a last resort. The pointer leads into the map, so it must not be kept
// past Clear.
const SpriteLibrary::Maker* MakerFor(std::string_view name) {
    const SpriteLibrary::Maker* best = nullptr;
    size_t bestLength = 0;
    for (auto& [prefix, maker] : Lib().makers)
        if (name.substr(0, prefix.size()) == prefix && (!best || prefix.size() > bestLength)) {
            best = &maker;
            bestLength = prefix.size();
        }
    return best;
}
}  // namespace

void SpriteLibrary::Register(const std::string& name, std::shared_ptr<engine::Sprite> sprite) {
    Lib().sprites[name] = std::move(sprite);
}

void SpriteLibrary::RegisterMaker(const std::string& prefix, Maker maker) { Lib().makers[prefix] = std::move(maker); }

std::shared_ptr<engine::Sprite> SpriteLibrary::Find(std::string_view name) {
    Library& lib = Lib();
    if (auto it = lib.sprites.find(name); it != lib.sprites.end()) return it->second;
    auto kept = lib.made.find(name);
    if (kept != lib.made.end())
        if (std::shared_ptr<engine::Sprite> shown = kept->second.lock()) return shown;
    if (const Maker* maker = MakerFor(name)) {
        std::shared_ptr<engine::Sprite> made = (*maker)(name);
        if (made) {
            // An entry whose sprite has expired is refilled in place, because emplace would leave
            // an existing key unchanged.
            if (kept != lib.made.end())
                kept->second = made;
            else
                lib.made.emplace(std::string(name), made);
            return made;
        }
    }
    // An empty name returns null without a warning.
    if (!name.empty() && lib.warned.insert(std::string(name)).second)
        engine::Debug::LogWarningFormat("No sprite named \"{0}\"", name);
    return nullptr;
}

// Draws nothing: a matching maker is enough for true, although Find still returns null if that
// maker yields no sprite.
bool SpriteLibrary::Has(std::string_view name) { return Lib().sprites.count(name) != 0 || MakerFor(name) != nullptr; }

void SpriteLibrary::Clear() {
    Lib().sprites.clear();
    Lib().made.clear();
    Lib().makers.clear();
    Lib().warned.clear();
}

}  // namespace game
