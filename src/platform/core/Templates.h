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
    // Builders create their root with GameObject::Create: the registry puts it in template storage.
    static void Register(const std::string& name, Builder builder);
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
};

}  // namespace engine
