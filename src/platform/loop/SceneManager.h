#pragma once
// Scenes by build index, assembled by content code (boot = 0, main = 1). Loads happen at the
// end of the frame; an asynchronous load reports progress over a few frames and can hold its
// activation until allowed.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Callback.h"
#include "platform/core/Scene.h"

namespace engine {

enum class LoadSceneMode { Single = 0, Additive = 1 };

class AsyncOperation {
public:
    float progress = 0.f;
    bool isDone = false;
    // While false, a scene load stops at 0.9 and does not switch.
    bool allowSceneActivation = true;
    CallbackList<> completed;
};

class SceneManager {
public:
    using Builder = std::function<void(Scene& scene)>;

    static void RegisterScene(int buildIndex, std::string name, Builder builder);
    static int sceneCountInBuildSettings();
    static Scene* GetActiveScene();

    // Loads at the end of this frame.
    static void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    // Builds a scene now (start-up, tests). Returns the new scene.
    static Scene* LoadSceneNow(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    // Releases loaded resources that nothing references any more; done the next frame.
    static std::shared_ptr<AsyncOperation> UnloadUnusedAssets();
    static void AddUnusedAssetsHandler(std::function<void()> handler);

    // Called once per scene load after the scene's objects woke (analytics, the save registry).
    static CallbackList<Scene*>& sceneLoaded();

    // Loop side.
    static void ProcessPending();
    static void Reset();
    static int loadsCompleted();
};

}  // namespace engine
