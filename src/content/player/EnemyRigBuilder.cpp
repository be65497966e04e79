// The enemy at the end of the track: one kind per entry of the roster (a body of simple parts
// that falls apart into a thrown ragdoll), the fight camera in its frame, the end-punch camera
// and the destruction activator that follows the thrown body through the buildings.
#include "content/Layers.h"
#include "content/player/ModelParts.h"
#include "content/player/MonsterBuilder.h"
#include "content/player/PlayerAssets.h"
#include "content/player/PlayerContent.h"
#include "content/player/PlayerTemplates.h"
#include "game/level/BossType.h"
#include "game/level/Boss_Controller.h"
#include "game/level/CheckBeatLevel.h"
#include "game/meta/CharacterType.h"
#include "game/player/AnimationEvents.h"
#include "game/player/CheckScoreMultiplier.h"
#include "game/world/FollowTarget.h"
#include "game/player/PlaceOnLevelSpot.h"
#include "game/world/ActivateRagdoll.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Log.h"
#include "platform/destruction/DestructionActivator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Renderer.h"

namespace content {

using engine::GameObject;
using engine::Vector3;

namespace {

// Enemy kinds wear their base character's colours a shade darker and meaner.
constexpr engine::Color kEnemyTint{0.82f, 0.78f, 0.84f, 1.f};

// The finishing punch gives every ragdoll body the same impulse: parts of six times the kind's
// mass in all fly off as fast as one body of that mass would, the light limbs a little faster
// than the heavy torso, so the joints tug and the body flails.
constexpr float kTorsoMass = 1.5f, kHeadMass = 0.75f, kLimbMass = 0.94f;

struct LimbSpec {
    const char* node;  // the rig pivot the part hangs from
    float mass;
    float swing, twist;  // degrees
};

void AddLimbs(engine::Transform* form, const FormRecipe& f, float mass, engine::Rigidbody* torso) {
    const LimbSpec limbs[] = {{"Head", kHeadMass, 35, 30},
                              {"ArmL", kLimbMass, 80, 40},
                              {"ArmR", kLimbMass, 80, 40},
                              {"LegL", kLimbMass, 60, 20},
                              {"LegR", kLimbMass, 60, 20}};
    for (const LimbSpec& l : limbs) {
        engine::Transform* pivot = form->Find(std::string("Rig/Hips/") + (l.node[0] == 'L' ? "" : "Body/") + l.node);
        if (!pivot) {
            engine::Debug::LogErrorFormat("Enemy ragdoll: no pivot '{0}' in the body", l.node);
            continue;
        }
        engine::GameObject* g = pivot->gameObject();
        const bool head = l.node[0] == 'H';
        const float down = head ? 1.f : -1.f;
        if (head) {
            auto* ball = g->AddComponent<engine::SphereCollider>();
            ball->SetRadius(f.headSize * 0.42f);
            ball->SetCenter({0, f.headSize * 0.45f, 0});
        } else {
            const bool arm = l.node[0] == 'A';
            const float length = arm ? f.armLength : f.legLength, width = arm ? f.armWidth : f.legWidth;
            auto* capsule = g->AddComponent<engine::CapsuleCollider>();
            capsule->SetRadius(width * 0.45f);
            capsule->SetHeight(length * 0.9f);
            capsule->SetCenter({0, -length * 0.5f, 0});
        }
        auto* body = g->AddComponent<engine::Rigidbody>();
        body->SetMass(mass * l.mass);
        body->SetKinematic(true);
        body->SetAngularDrag(0.4f);
        auto* joint = g->AddComponent<engine::CharacterJoint>();
        joint->connectedBody = torso;
        joint->axis = {0, down, 0};
        joint->swingLimit = l.swing;
        joint->twistLimit = l.twist;
    }
}

game::BossType* BuildKind(const EnemyRoster::Kind& kind, const EnemyRoster& roster, engine::Transform* parent) {
    auto* kindObject = GameObject::Create("Kind " + kind.name, parent);
    auto* type = kindObject->AddComponent<game::BossType>();
    type->timeBetweenAttacks = kind.timeBetweenAttacks;
    type->displayName = kind.displayName;
    type->baseCharacterType = engine::AssetRegistry::Get().TryFind<game::CharacterType>(kind.baseCharacter);
    if (!type->baseCharacterType)
        engine::Debug::LogErrorFormat("Enemy kind '{0}': no character '{1}' for its name tag", kind.name,
                                      kind.baseCharacter);

    BuiltBody body = BuildMonsterBody(kind.body, "Model", kindObject->transform(), kEnemyTint);
    type->standingHeight = body.height;
    AddMonsterAnimator(body.root);
    // The enemy has its own blob shadow object (hidden when it is thrown).
    for (engine::Renderer* r : body.root->GetComponentsInChildren<engine::Renderer>(true)) r->castShadows = false;
    auto* events = body.root->AddComponent<game::AnimationEvents>();
    events->isEnemy = true;
    // A jointed ragdoll: the torso (the form's own body) with head, arms and legs held on at the
    // neck, shoulders and hips; kinematic while it fights, thrown by the final punch.
    auto* rb = body.root->AddComponent<engine::Rigidbody>();
    rb->SetMass(kind.mass * kTorsoMass);
    rb->SetKinematic(true);
    rb->SetAngularDrag(0.4f);
    auto* box = body.root->AddComponent<engine::BoxCollider>();
    const FormRecipe& f = kind.body;
    const float torsoHeight = (f.bodyHeight * 1.12f + f.legLength * 0.25f) * f.size;
    box->SetSize({f.bodyWidth * f.size, torsoHeight, f.bodyDepth * f.size});
    box->SetCenter({0, f.legLength * 0.85f * f.size + torsoHeight * 0.5f, 0});
    AddLimbs(body.root->transform(), f, kind.mass, rb);
    // The thrown enemy flies over the end section's zones: the farthest one it crosses is the
    // level's reward multiplier.
    body.root->AddComponent<game::CheckScoreMultiplier>();
    type->endPunchCamTarget = AddNode(body.root->transform(), "End Punch Cam Target", {0, body.height * 0.6f, 0});

    auto* ragdoll = kindObject->AddComponent<game::ActivateRagdoll>();
    (void)ragdoll;
    auto* check = kindObject->AddComponent<game::CheckBeatLevel>();
    check->velocityThreshold = roster.velocityThreshold;
    check->armSeconds = roster.blastRestCheckAfter;
    check->limitSeconds = roster.blastLimit;
    check->captionSeconds = roster.blastCaptionSeconds;
    check->rbToCheck = rb;
    if (GameObject* stars = Effect("StunStars")) {
        GameObject* fx = engine::Instantiate(stars, kindObject->transform());
        fx->transform()->SetLocalPosition({0, body.height + 0.6f, 0});
        fx->SetActive(false);
        type->stunFX = fx;
    }
    return type;
}

GameObject* BuildShadow(engine::Transform* parent, float radius) {
    auto m = std::make_shared<engine::Material>();
    m->shader = "Unlit";
    m->transparent = true;
    m->SetColorMain({0.05f, 0.05f, 0.1f, 0.35f});
    return AddPart(parent, "Shadow", "cylinder", {radius * 2, 0.02f, radius * 2}, {0, 0.03f, 0}, {0, 0, 0}, m, false);
}

}  // namespace

EnemyRig BuildEnemy(const CameraRig& cameras) {
    const PlayerTuning& t = Tuning();
    EnemyRig rig;
    auto* roster = engine::AssetRegistry::Get().TryFind<EnemyRoster>("EnemyRoster");
    auto* root = GameObject::Create("Enemy");
    root->SetActive(false);
    root->transform()->SetEulerAngles({0, 180, 0});
    auto* boss = root->AddComponent<game::Boss_Controller>();
    root->AddComponent<game::PlaceOnLevelSpot>();
    float tallest = 4.f;
    if (!roster) engine::Debug::LogError("The enemy roster \"EnemyRoster\" is missing");
    if (roster) {
        boss->upwardForceMultiplier = roster->upwardForceMultiplier;
        boss->forwardForceMultiplier = roster->forwardForceMultiplier;
        boss->sizeToOpponent = roster->sizeToOpponent;
        for (const EnemyRoster::Kind& kind : roster->kinds) {
            game::BossType* type = BuildKind(kind, *roster, root->transform());
            boss->bossTypes.push_back(type);
            rig.kinds.push_back(type);
            tallest = std::max(tallest, kind.body.Height());
        }
    }
    auto* capsule = root->AddComponent<engine::CapsuleCollider>();
    capsule->SetTrigger(true);
    capsule->SetRadius(tallest * 0.22f);
    capsule->SetHeight(tallest * 0.8f);
    capsule->SetCenter({0, tallest * 0.5f, 0});
    boss->capsuleCollider = capsule;
    boss->shadow = BuildShadow(root->transform(), tallest * 0.3f);
    boss->endPunchCam = cameras.endPunchCamera;

    auto* activatorObject = GameObject::Create("Destruction Activator");
    activatorObject->layer = layers::kEnemy;
    auto* activator = activatorObject->AddComponent<engine::DestructionActivator>();
    activator->radius = tallest * 0.6f;
    boss->destructionActivatorFollow = activatorObject->AddComponent<game::FollowTarget>();
    rig.destructionActivator = activator;

    if (cameras.endPunchCamera) {
        rig.windlines = nullptr;
        if (GameObject* lines = Effect("WindLines")) {
            GameObject* copy = engine::Instantiate(lines, cameras.endPunchCamera->transform());
            copy->transform()->SetLocalPosition({0, 0, 6});
            copy->SetActive(false);
            rig.windlines = copy;
        }
    }
    SetLayerRecursively(root, layers::kEnemy);
    if (cameras.fightCamera) {
        engine::Transform* fight = cameras.fightCamera->transform();
        fight->SetParent(root->transform(), false);
        fight->SetLocalPosition(t.fightCameraPosition);
        fight->SetLocalEulerAngles(t.fightCameraEuler);
    }
    root->SetActive(true);
    rig.root = root;
    rig.boss = boss;
    return rig;
}

}  // namespace content
