#pragma once
// The player side of the main scene: the cameras, the monster with its followers, weapon holder,
// sounds and effects, and the enemy with all its kinds. The main scene assembly calls these and
// wires the game state machine's fields from the rigs they return.
#include <memory>
#include <vector>

#include "platform/core/GameObject.h"

namespace engine {
class Camera;
class CameraBrain;
class VirtualCamera;
class RenderTexture;
class SplineFollower;
class DestructionActivator;
}  // namespace engine

namespace game {
class Character_Controller;
class CameraManager;
class GameManager;
class Weapon;
class SFXManager;
class Boss_Controller;
class BossType;
}  // namespace game

namespace content {

struct CameraRig {
    engine::Ref<engine::Camera> mainCamera;  // with the brain and the audio listener
    engine::Ref<engine::CameraBrain> brain;
    engine::Ref<engine::VirtualCamera> runCamera;        // Character_Controller.vcam
    engine::Ref<engine::VirtualCamera> fightCamera;      // GameManager.endFightCamera
    engine::Ref<engine::VirtualCamera> winCamera;        // on the victory-pose camera object
    engine::Ref<engine::GameObject> victoryPoseCam;      // GameManager.victoryPoseCam
    engine::Ref<engine::VirtualCamera> endPunchCamera;   // Boss_Controller.endPunchCam
    engine::Ref<engine::GameObject> enemyPunchedCamera;  // GameManager.enemyPunchedCamera (the same camera's object)
    // The unlock screens' stage: models on the "AssetProgression" layer, filmed into the texture.
    engine::Ref<engine::Transform> assetProgressionStage;
    engine::Ref<engine::Camera> assetProgressionCamera;
    std::shared_ptr<engine::RenderTexture> assetProgressionTexture;
    engine::Ref<game::CameraManager> cameraManager;
};

struct PlayerRig {
    engine::Ref<engine::GameObject> root;
    engine::Ref<game::Character_Controller> charCon;            // GameManager.charCon
    engine::Ref<engine::SplineFollower> characterMoveTargetSF;  // GameManager.characterMoveTargetSF
    engine::Ref<engine::SplineFollower> characterCamTargetSF;   // GameManager.characterCamTargetSF
    engine::Ref<game::Weapon> weaponHolder;
    engine::Ref<game::SFXManager> sfx;
    engine::Ref<engine::GameObject> confetti;                      // GameManager.confetti
    std::vector<engine::Ref<engine::GameObject>> attackParticles;  // GameManager.attackParticles (templates)
    engine::Ref<engine::GameObject> finishParticle;                // GameManager.finishParticle (template)
};

struct EnemyRig {
    engine::Ref<engine::GameObject> root;     // moves onto the level's "EnemySpot" when it starts
    engine::Ref<game::Boss_Controller> boss;  // GameManager.boss
    std::vector<engine::Ref<game::BossType>> kinds;
    engine::Ref<engine::GameObject> windlines;  // GameManager.windlines
    engine::Ref<engine::DestructionActivator> destructionActivator;
};

// Registers every template of the player content (monsters, weapons, the weapon pickup,
// effects, the sound source) and makes the sounds. Needs the assets loaded; safe to call again.
void RegisterPlayerContent();
CameraRig BuildCameras();
PlayerRig BuildPlayer(const CameraRig& cameras);
EnemyRig BuildEnemy(const CameraRig& cameras);
// The capture cameras, the menu camera and their switcher (after the player exists).
void RegisterCaptureCameraTuning();
void BuildCaptureCameras(const PlayerRig& player);
void WireCaptureCamerasToRun(game::GameManager* gm);

}  // namespace content
