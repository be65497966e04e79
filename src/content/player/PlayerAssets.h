#pragma once
// The authored data of the player content: the monster's tuning, the model recipes of the
// monsters, enemy kinds and weapons, and the effect recipes. JSON assets under assets/player/.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Assets.h"
#include "platform/core/Math.h"

namespace content {

// Tuning of the monster, its followers, its pickups and the camera rig ("PlayerTuning").
class PlayerTuning : public engine::Asset {
public:
    const char* TypeName() const override { return "PlayerTuning"; }
    // Steering and the run.
    float movementMultiplier = 0.02f, movementLerpSpeed = 0.3f, maxXOffset = 6.f, characterMovementLerpSpeed = 8.f;
    float runSpeed = 14.f;
    engine::Vector2 monsterOffset{0}, targetOffset{0}, cameraTargetOffset{0};
    // Growth and evolution.
    float incrementScaleAmount = 0.05f, punchScaleMultiplier = 0.25f, morphSpeed = 5.f;
    // A pill: the monster glows for this long (emission strength 0..1) and squeezes by this share.
    float pillFlashSeconds = 0.4f, pillFlashStrength = 0.8f, pillShrinkPunch = 0.3f;
    int amountRequiredToReachSecondEvolution = 10, amountRequiredToReachThirdEvolution = 20;
    float invincibleDuration = 2.f, timeBetweenBlink = 0.15f;
    // The monster's trigger capsule.
    float capsuleRadius = 1.5f, capsuleHeight = 5.f;
    engine::Vector3 capsuleCenter{0, 2.5f, 0};
    float weaponScale = 1.f;
    // The run camera and how it follows the monster's size.
    engine::Vector3 runCameraFollowOffset{0, 7, -13}, runCameraAimOffset{0, 3, 6}, runCameraDamping{0.3f, 0.4f, 0.4f};
    float runCameraFieldOfView = 55.f;
    float camYScaleMultiplier = 2.f, camZScaleMultiplier = 2.5f, aimYScaleMultiplier = 1.f;
    float aimZScaleMultiplier = 0.f;
    // Smash pieces between the run camera and the monster: sideways speed, and how near the lens they vanish.
    float debrisAsideSpeed = 7.f, debrisHideNearerThan = 0.45f;
    float camLerpSpeed = 2.f, camAimLerpSpeed = 2.f;
    // The fight camera and the end-punch camera, placed in the enemy's frame.
    engine::Vector3 fightCameraPosition{9, 9, 16}, fightCameraEuler{18, 215, 0};
    float fightCameraFieldOfView = 55.f;
    float fightCameraPullBackPerScale = 8.f;  // how far the fight camera backs off per unit of monster scale above 1
    engine::Vector3 endPunchCameraOffset{6, 5, -14};
    // The win camera, in the monster's frame (it scales with the monster).
    engine::Vector3 winCameraPosition{0, 4.5f, 11}, winCameraAimOffset{0, 2.5f, 0};
    // How the enemy stands in front of the monster at the end of the track.
    float enemyDistance = 9.f;
    float blendSeconds = 0.6f;
};

// The loaded "PlayerTuning" (the defaults above, with an error logged, when it is missing).
const PlayerTuning& Tuning();

// One evolution form of a monster, or an enemy kind's body: proportions in a canonical frame
// (about 4 m tall at size 1), the colours and the extra parts that make the character.
struct FormRecipe {
    std::string displayName;
    float size = 1.f;
    float legLength = 1.3f, legWidth = 0.55f, hipWidth = 0.7f;
    float bodyWidth = 1.5f, bodyHeight = 1.7f, bodyDepth = 1.1f;
    std::string bodyShape = "capsule";
    float headSize = 0.95f, snout = 0.5f, neck = 0.15f;
    std::string headShape = "box", snoutShape = "box";
    float armLength = 1.1f, armWidth = 0.42f;
    float tailLength = 1.6f, tailWidth = 0.55f;
    float noiseScaleFactor = 6.f;
    std::string winRoar;  // sound played when this form wins
    // Named colours ("main", "belly", "accent", "horn", "eye", "pupil", ...).
    std::vector<std::pair<std::string, engine::Color>> colors;
    struct Part {
        std::string parent = "Body";  // Hips, Body, Head, ArmL, ArmR, LegL, LegR, Tail
        std::string shape = "box";    // box, sphere, cylinder, cone, capsule
        engine::Vector3 size{1}, position{0}, rotation{0};
        std::string color = "accent";
        bool mirror = false;  // also on the other side (x negated)
    };
    std::vector<Part> parts;

    engine::Color ColorOf(const std::string& key) const;
    float Height() const { return (legLength + bodyHeight + neck + headSize) * size; }
};

// A playable monster's model ("MonsterModel"), named "Model_<catalogue entry>".
class MonsterModel : public engine::Asset {
public:
    const char* TypeName() const override { return "MonsterModel"; }
    std::vector<FormRecipe> forms;       // three
    std::vector<std::string> footsteps;  // sound names
};

// The enemy kinds ("EnemyRoster"), in the order levels index them.
class EnemyRoster : public engine::Asset {
public:
    const char* TypeName() const override { return "EnemyRoster"; }
    struct Kind {
        std::string name;
        std::string baseCharacter;  // catalogue entry for the name tag's colour
        std::string displayName;    // the name on its health bar (else the base character's)
        FormRecipe body;
        float timeBetweenAttacks = 2.f;
        float mass = 40.f;
    };
    std::vector<Kind> kinds;
    float upwardForceMultiplier = 60.f, forwardForceMultiplier = 160.f;
    float velocityThreshold = 1.f;
    // The blast after the finishing punch: the rest check starts this many seconds after the
    // punch, the win comes at the limit anyway, and the K.O. caption holds before the win screen.
    float blastRestCheckAfter = 3.f, blastLimit = 7.f, blastCaptionSeconds = 1.5f;
    // The enemy stands this part of the player's height when the fight starts (never smaller than built).
    float sizeToOpponent = 0.85f;
};

// A weapon's model ("WeaponModel"), named "Model_<catalogue entry>": parts around the grip.
class WeaponModel : public engine::Asset {
public:
    const char* TypeName() const override { return "WeaponModel"; }
    engine::Vector3 gripRotation{0};
    float scale = 1.f;
    std::vector<std::pair<std::string, engine::Color>> colors;
    std::vector<FormRecipe::Part> parts;
    bool glows = false;
};

// A particle effect template ("EffectRecipe"): its settings, by the template's name.
class EffectRecipe : public engine::Asset {
public:
    const char* TypeName() const override { return "EffectRecipe"; }
    std::string templateName;
    float duration = 1.f;
    bool loop = false;
    float startLifetime = 1.f, startSpeed = 5.f, startSize = 1.f, startSizeRandom = 0.3f;
    engine::Color startColor{1, 1, 1, 1}, endColor{1, 1, 1, 0};
    float gravityModifier = 0.f, rateOverTime = 0.f;
    int burstCount = 20, maxParticles = 500;
    std::string shape = "sphere";
    float shapeRadius = 0.5f, coneAngle = 25.f;
    bool worldSpace = true;
    bool additive = false;
    engine::Vector3 rotation{0}, position{0};
    // Further emitters on the same template (a second colour, a ring, ...): each starts as a
    // copy of this one with its own fields on top.
    std::vector<EffectRecipe> emitters;
};

// Registers the types above with the asset registry.
void RegisterPlayerAssetTypes();

}  // namespace content
