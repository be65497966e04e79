#pragma once
// The try-a-super-monster offer shown at the tap to start on some levels: a preview of the
// level's environment playing behind the locked monster, and the offer to play this one level
// with it for a rewarded video; closing starts the run with the player's own monster.
#include "platform/loop/MonoBehaviour.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class CharacterType;
class VideoClip;
class VideoPlayer;

class SuperMonsterScreen : public engine::MonoBehaviour {
public:
    ENGINE_TYPE_NAME(SuperMonsterScreen)
    ENGINE_REFERENCES(engine::MonoBehaviour, videoPlayer, characterImage, characterName)
    static constexpr const char* kPlacement = "level_up_mfzs";

    CharacterType* character = nullptr;
    VideoClip* landClip = nullptr;
    VideoClip* waterClip = nullptr;
    VideoClip* skyClip = nullptr;
    engine::Ref<VideoPlayer> videoPlayer;
    // Presentation of the offered monster (optional).
    engine::Ref<engine::Image> characterImage;
    engine::Ref<engine::Text> characterName;

    void OnOpen(CharacterType* offered);
    void OnClickTry();
    void OnClose();

private:
    void OnTryWatched();
    void Hide();
};

}  // namespace game
