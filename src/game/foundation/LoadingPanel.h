#pragma once
// The alternative loading screen: a five-second progress bar with a Chinese caption while the
// main scene loads in the background; the scene switches only after "(100%)" is shown.
#include <memory>

#include "platform/loop/MonoBehaviour.h"
#include "platform/loop/SceneManager.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class LoadingPanel : public engine::MonoBehaviour {
public:
    ENGINE_TYPE_NAME(LoadingPanel)
    ENGINE_REFERENCES(engine::MonoBehaviour, sliderBar, loadingText)
    engine::Ref<engine::Image> sliderBar;
    engine::Ref<engine::Text> loadingText;
    std::shared_ptr<engine::AsyncOperation> async_AsyncMessage;

    void Start() override;
    engine::Routine LoadYourAsyncScene();
    // "正在加载中......(5%)" for 0.05.
    static std::string Caption(float value);

private:
    void Show(float value);
};

}  // namespace game
