#pragma once
// Sprites by name ("Icon_Zilla", "Evolution3_Zilla", "ProgressionFill_Zilla"): the names the
// catalogue and the screens use. Content registers ready sprites, or a maker for a family of
// names (a prefix) that draws the sprite when it is asked for. A made sprite is kept only while
// something holds it (an image showing it): the gallery's portraits are 256 x 256 each, and
// keeping every one ever shown grew the process by megabytes over a session. Asked for again
// once let go, it is drawn again.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class Sprite;
}

namespace game {

class SpriteLibrary {
public:
    using Maker = std::function<std::shared_ptr<engine::Sprite>(std::string_view name)>;

    static void Register(const std::string& name, std::shared_ptr<engine::Sprite> sprite);
    // Names starting with `prefix` are made by `maker` (the longest matching prefix wins).
    static void RegisterMaker(const std::string& prefix, Maker maker);
    // Null (with a warning, once per name) when no sprite and no maker answers the name.
    static std::shared_ptr<engine::Sprite> Find(std::string_view name);
    static bool Has(std::string_view name);
    // Forgets every sprite and maker (tests).
    static void Clear();
};

}  // namespace game
