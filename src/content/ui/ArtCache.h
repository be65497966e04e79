#pragma once
// The painted UI art (the HUD's, the title's, the fade's mask) kept in the data folder
// ("cache/art", see CacheFile): a sprite is painted on its first use ever and read back on later
// starts. The key is the sprite's name, the art's revision (bump kArtRevision in ArtCache.cpp
// when any drawing changes) and the game's version; a missing, damaged or stale file is painted
// and written again, silently.
#include <functional>
#include <memory>
#include <string>

namespace engine {
class Sprite;
class Texture;
}  // namespace engine

namespace content::art_cache {

// `recipe` joins the key when the drawing depends on more than the name (a portrait's colour from
// the catalogue): a changed recipe paints the sprite again.
std::shared_ptr<engine::Sprite> Load(const std::string& name,
                                     const std::function<std::shared_ptr<engine::Sprite>()>& paint,
                                     const std::string& recipe = {});
// Fills `texture` (already sized) from the file named `name`, or paints it and keeps it there:
// for art shown again and again whose pixels are not kept in memory (a clip's frames).
void LoadInto(const std::string& name, engine::Texture& texture, const std::function<void(engine::Texture&)>& paint);
// Where the sprite named `name` is kept.
std::string PathOf(const std::string& name);

}  // namespace content::art_cache
