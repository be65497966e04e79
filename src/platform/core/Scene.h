#pragma once
// A scene owns its game objects. Roots are kept in hierarchy order.
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
public:
    Scene(std::string name, int buildIndex, bool runsLifecycle);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    // Template storage does not wake, update or enable what it holds.
    bool runsLifecycle() const { return runsLifecycle_; }
    bool isLoaded() const { return loaded_; }
    const std::vector<GameObject*>& GetRootGameObjects() const { return roots_; }
    size_t objectCount() const { return objects_.size(); }

private:
    friend class World;
    friend class GameObject;
    friend class Transform;
    friend struct InstantiateAccess;
    void Adopt(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> Release(GameObject* object);
    void AddRoot(GameObject* object, size_t index = static_cast<size_t>(-1));
    void RemoveRoot(GameObject* object);

    std::string name_;
    int buildIndex_;
    bool runsLifecycle_;
    bool loaded_ = true;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> roots_;
};

}  // namespace engine
