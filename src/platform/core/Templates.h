#pragma once
// Templates (prefabs): object trees built once, on first use, by content code from its data,
// and kept in the template storage scene (never woken, updated or drawn). Instantiate copies
// them into a live scene.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

class Templates {
public:
    using Builder = std::function<GameObject*()>;
    // KeptOnceBuilt: built on first use and kept (other templates and live copies may hold a
    // reference to its tree, as a building does to its smash effect). ReleasedWhenUnused: for
    // trees only ever reached by name when copied (a monster's or a weapon's model): ReleaseUnused
    // lets it go when nobody asked for it since the previous sweep.
    enum class Residency { KeptOnceBuilt, ReleasedWhenUnused };
    // Builders create their root with GameObject::Create: the registry puts it in template storage.
    static void Register(const std::string& name, Builder builder, Residency residency = Residency::KeptOnceBuilt);
    static bool Has(std::string_view name);
    // True while the tree of `name` is built (and not released).
    static bool IsBuilt(std::string_view name);
    // Builds on first use; throws std::runtime_error for an unknown name.
    static GameObject* Get(std::string_view name);
    static GameObject* TryGet(std::string_view name);
    static std::vector<std::string> Names();
    // Forgets built trees (tests); registrations stay.
    static void ClearBuilt();
    // Destroys the built tree of `name` (at the end of the frame, like any object); the next Get
    // builds it again. For big trees copied once, such as a level's, so they do not stay resident.
    static void Release(std::string_view name);
    // Releases every built ReleasedWhenUnused template not asked for (Get, TryGet) since the last
    // call, and starts a new round. Run when unused assets are unloaded, before a scene reload:
    // the models the next scene copies again are the ones it asked for this time.
    static void ReleaseUnused();
};

}  // namespace engine
