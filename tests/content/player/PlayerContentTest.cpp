// The player content as the game builds it from the real assets.
#include <gtest/gtest.h>

#include <set>

#include "ContentFixture.h"
#include "content/Layers.h"
#include "content/player/PlayerContent.h"
#include "game/audio/SFXManager.h"
#include "game/audio/TransformExtensions.h"
#include "game/level/BossType.h"
#include "game/level/Boss_Controller.h"
#include "game/level/CheckBeatLevel.h"
#include "game/meta/CharacterType.h"
#include "game/meta/UnlockableWeapon.h"
#include "game/player/AnimationEvents.h"
#include "game/player/CameraManager.h"
#include "game/player/Character_Controller.h"
#include "game/player/PlayerCharacterType.h"
#include "game/player/Weapon.h"
#include "game/world/ActivateRagdoll.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSynth.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Templates.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "game/world/FollowTarget.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/spline/SplineFollower.h"

using namespace engine;
using player_content_testing::ContentFixture;

namespace {

// Follows the names declared in the asset files, so a newly added monster is tested without
// touching this code.
std::vector<game::CharacterType*> Characters() {
    std::vector<game::CharacterType*> out;
    for (const std::string& n : AssetRegistry::Get().DeclaredNamesOfType("CharacterType"))
        out.push_back(AssetRegistry::Get().Find<game::CharacterType>(n));
    return out;
}

// How tall a form stands: the top of its parts above its feet.
float Height(GameObject* form) {
    // Hidden parts are included, because only the first form of a fresh copy is active and the
    // other two must be measured as well. The result is relative to the form's own position: a top
    // at y = 5 on a form standing at y = 1 gives 4.
    float top = 0;
    for (Renderer* r : form->GetComponentsInChildren<Renderer>(true)) top = std::max(top, r->worldBounds().max().y);
    return top - form->transform()->position().y;
}

// Records the animation events that reach a form.
class EventLog : public MonoBehaviour, public IAnimationEventReceiver {
public:
    // Function names in order of arrival, repeats included. A test may clear the list to start
    // counting from a chosen moment.
    std::vector<std::string> seen;
    void OnAnimationEvent(const AnimationEvent& e) override { seen.push_back(e.functionName); }
    int Count(const std::string& name) const { return static_cast<int>(std::count(seen.begin(), seen.end(), name)); }
};

// Adds nothing to the fixture; it only gives the tests below their suite name.
class PlayerContent : public ContentFixture {};

// Walks each declared monster and compares each of its forms with the one before. Fatal asserts
// guard the pointers that the following lines dereference, while the softer expectations let one
// run report several faults in the content.
TEST_F(PlayerContent, EveryMonsterOfTheCatalogueHasThreeFormsThatGrowAndChange) {
    std::vector<game::CharacterType*> characters = Characters();
    ASSERT_GE(characters.size(), 9u);
    std::set<std::string> names;
    for (game::CharacterType* c : characters) {
        SCOPED_TRACE(c->name);
        names.insert(c->name);
        GameObject* skinObject = c->Skin();
        ASSERT_NE(skinObject, nullptr) << c->SkinTemplateName();
        auto* skin = skinObject->GetComponent<game::PlayerCharacterType>();
        ASSERT_NE(skin, nullptr);
        ASSERT_EQ(skin->characterEvolutionTypes.size(), 3u);
        // Starting from zero lets the first form pass with any positive height and any number of
        // parts. These are reset for each monster, so sizes are never compared between monsters.
        float lastHeight = 0;
        size_t lastParts = 0;
        std::set<std::string> mainColours;
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE("form " + std::to_string(i));
            game::CharacterEvolutionType* form = skin->characterEvolutionTypes[static_cast<size_t>(i)].get();
            ASSERT_NE(form, nullptr);
            EXPECT_FALSE(form->CharacterName().empty());
            EXPECT_TRUE(form->endWinRoar);
            // Both attachment points are looked up by name at any depth, so they may move within
            // the rig but not be renamed.
            EXPECT_NE(game::TransformExtensions::FindDeepChild(form->transform(), "Weapon Pos"), nullptr);
            EXPECT_NE(game::TransformExtensions::FindDeepChild(form->transform(), "Combat Particle Spawn Pos"),
                      nullptr);
            auto* animator = form->GetComponent<Animator>();
            ASSERT_NE(animator, nullptr);
            EXPECT_TRUE(animator->runtimeAnimatorController);
            auto* events = form->GetComponent<game::AnimationEvents>();
            ASSERT_NE(events, nullptr);
            EXPECT_FALSE(events->footstepsSFX.empty());
            auto renderers = form->GetComponentsInChildren<SkinnedMeshRenderer>(true);
            ASSERT_FALSE(renderers.empty());
            for (SkinnedMeshRenderer* r : renderers) {
                auto m = r->material();
                ASSERT_TRUE(m);
                EXPECT_EQ(m->shader, "Dissolve");
                // The fallback of -1 makes a material without a Push value fail here instead of
                // passing as 0.
                EXPECT_FLOAT_EQ(m->GetFloat("Push", -1.f), 0.f);
                EXPECT_GT(m->GetFloat("NoiseScaleFactor"), 0.f);
            }
            // The full path is part of what is tested: renaming or moving any node between the
            // form and its torso breaks this line.
            Color torso = form->transform()
                              ->Find("Rig/Hips/Body/Torso")
                              ->gameObject()
                              ->GetComponent<Renderer>()
                              ->material()
                              ->color();
            // Two decimals make nearly equal colours count as one: red values of 0.501 and 0.504
            // both become 0.50.
            mainColours.insert(fmt::format("{:.2f} {:.2f} {:.2f}", torso.r, torso.g, torso.b));
            float h = Height(form->gameObject());
            // Growth must exceed a tenth: after a form 2.0 high, the next has to be taller than
            // 2.2.
            EXPECT_GT(h, lastHeight * 1.1f) << "each form clearly bigger than the one before";
            EXPECT_GE(renderers.size(), lastParts) << "never fewer parts";
            lastHeight = h;
            lastParts = renderers.size();
            EXPECT_EQ(form->gameObject()->activeSelf(), i == 0) << "a fresh copy shows the first form";
        }
        // Two distinct torso colours among the three forms are enough, so two forms may share one.
        EXPECT_GE(mainColours.size(), 2u) << "the forms change colour";
    }
    // The count above would still pass if one of these were renamed, so they are asked for by
    // name.
    for (const char* required : {"Zilla", "Jaws", "Goku", "Cerberus"}) EXPECT_TRUE(names.count(required)) << required;
}

// Plays one form through running, punching, dying and reviving by setting animator parameters,
// then checks the state, the pose of the rig and the events received. The phases depend on each
// other, since each starts from the state the previous one left.
TEST_F(PlayerContent, TheSharedClipsMoveTheRigAndLandTheirEventsOnTheForms) {
    // Works on a copy, so the added log and the changed pose stay off the shared template.
    GameObject* copy = Instantiate(AssetRegistry::Get().Find<game::CharacterType>("Zilla")->Skin());
    GameObject* form = copy->GetComponent<game::PlayerCharacterType>()->characterEvolutionTypes[0]->gameObject();
    // The log goes on the same object as the Animator, which is where the clip events are
    // delivered.
    auto* log = form->AddComponent<EventLog>();
    auto* animator = form->GetComponent<Animator>();
    Transform* legL = form->transform()->Find("Rig/Hips/LegL");
    Transform* armR = form->transform()->Find("Rig/Hips/Body/ArmR");
    Transform* rig = form->transform()->Find("Rig");
    ASSERT_TRUE(legL && armR && rig);
    // No parameter has been set yet, so this checks the state the controller starts in.
    Step(10);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));

    animator->SetBool("Running", true);
    float lowest = 0, highest = 0;
    // Steps one frame at a time to sample the whole swing; a single look at the end could catch
    // the leg anywhere in its cycle.
    for (int f = 0; f < 90; ++f) {
        Step(1);
        // Maps the angle to the range around zero, so a forward swing reads as negative: 330
        // becomes 510, wraps to 150 and ends as -30.
        float x = math::WrapAngle360(legL->localEulerAngles().x + 180.f) - 180.f;
        lowest = std::min(lowest, x);
        highest = std::max(highest, x);
    }
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Run"));
    EXPECT_LT(lowest, -25.f) << "the leg swings forward";
    EXPECT_GT(highest, 25.f) << "and back";
    EXPECT_GE(log->Count("PlayFootstepSound"), 4);
    EXPECT_GE(log->Count("StartPlayingLoopingFootstepSound"), 1);

    animator->SetBool("Running", false);
    Step(20);
    // Drops the events of the running phase. The counts below add up from here, which is why the
    // fast punch expects two attacks in total rather than one.
    log->seen.clear();
    animator->SetTrigger("Attack");
    Step(40);
    EXPECT_EQ(log->Count("Attack"), 1) << "one impact per punch";
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Stop Attacking")) << "back in the fight stance";
    // With the multiplier at 2.5 the fast punch gets 20 steps to land its impact, half of what the
    // normal one was given.
    animator->SetFloat("SpeedMultiplier", 2.5f);
    animator->SetTrigger("AttackFast");
    Step(20);
    EXPECT_EQ(log->Count("Attack"), 2);
    // The finishing blow reports under its own event name, so it is counted separately from the
    // ordinary punches.
    animator->SetTrigger("Final Attack");
    Step(80);
    EXPECT_EQ(log->Count("FinalAttack"), 1);

    animator->SetBool("Dead", true);
    Step(100);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Dead"));
    // The angle carries neither axis nor sign, so a fall in any direction passes as long as the
    // rig has turned between 85 and 95 degrees.
    EXPECT_NEAR(math::Angle(Quaternion(1, 0, 0, 0), rig->localRotation()), 90.f, 5.f) << "fallen over";
    animator->SetBool("Dead", false);
    Step(40);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle")) << "a revive stands it up";
    // These states are only checked for existence; the test doesn't play them.
    for (const char* state : {"Hit", "Victory", "Roaring"})
        EXPECT_TRUE(animator->HasState(0, Animator::StringToHash(state))) << state;
}

// Goes through the declared weapons, so a new asset without a model fails under its own name. The
// pickup template is checked apart from them, because it is a single shared object.
TEST_F(PlayerContent, EveryWeaponHasAModelAndThePickupTemplateIsAPickup) {
    for (const std::string& n : AssetRegistry::Get().DeclaredNamesOfType("UnlockableWeapon")) {
        SCOPED_TRACE(n);
        auto* w = AssetRegistry::Get().Find<game::UnlockableWeapon>(n);
        GameObject* model = w->WeaponTemplate();
        ASSERT_NE(model, nullptr);
        // At least two mesh parts are required, counting hidden ones.
        EXPECT_GE(model->GetComponentsInChildren<MeshRenderer>(true).size(), 2u);
    }
    GameObject* pickup = Templates::Get("WeaponPickup");
    auto* weapon = pickup->GetComponent<game::Weapon>();
    ASSERT_NE(weapon, nullptr);
    EXPECT_TRUE(weapon->isWeaponPickup);
    EXPECT_NE(weapon->currentLevel, nullptr);
    EXPECT_TRUE(weapon->pickUpFX);
}

// Builds the three rigs as the game does and checks the references between them. The cameras come
// first because both the player and the enemy are built against them.
TEST_F(PlayerContent, TheRigsWireEverythingTheStateMachineAndTheMonsterUse) {
    content::CameraRig cameras = content::BuildCameras();
    content::PlayerRig player = content::BuildPlayer(cameras);
    content::EnemyRig enemy = content::BuildEnemy(cameras);
    // One step lets the start logic run; the boss's current kind, checked further down, is chosen
    // there.
    Step(1);
    ASSERT_TRUE(player.charCon);
    game::Character_Controller* cc = player.charCon.get();
    EXPECT_EQ(cc->vcam.get(), cameras.runCamera.get());
    EXPECT_TRUE(cc->toxicWasteAmount && cc->toxicWasteAmount->name == "PlayerToxicWasteAmount");
    EXPECT_TRUE(cc->onPillCollected && cc->onPillCollected->name == "OnPlayerCollectedPill");
    // Exact equality, not a bit test: each mask must hold one layer and nothing else. For a layer
    // numbered 8 the mask would be 256.
    EXPECT_EQ(cc->collectables, 1u << content::layers::kToxicBarrel);
    EXPECT_EQ(cc->moneyPickUps, 1u << content::layers::kGem);
    EXPECT_EQ(cc->badPickUps, 1u << content::layers::kPill);
    // Strictly less, so equal thresholds fail as well.
    EXPECT_LT(cc->amountRequiredToReachSecondEvolution, cc->amountRequiredToReachThirdEvolution);
    EXPECT_TRUE(cc->pickUpToxicParticle && cc->pickUpGemParticle && cc->pickUpPillParticle && cc->waterTrail);
    EXPECT_TRUE(cc->coll && cc->coll->isTrigger());
    EXPECT_EQ(player.root->tag, "Player");
    // The monster, its move target and its camera target each follow the track through their own
    // follower. All must be standing still but already have a speed, so that switching follow on
    // is enough to move them.
    for (SplineFollower* f :
         {cc->splineFollower.get(), player.characterMoveTargetSF.get(), player.characterCamTargetSF.get()}) {
        ASSERT_NE(f, nullptr);
        EXPECT_FALSE(f->follow()) << "waits at the start of the track";
        EXPECT_GT(f->followSpeed, 0.f);
    }
    // Sharing one object would tie the monster to its own move target.
    EXPECT_NE(cc->splineFollower->gameObject(), player.characterMoveTargetSF->gameObject());
    EXPECT_EQ(player.attackParticles.size(), 3u);
    EXPECT_TRUE(player.finishParticle && player.confetti && player.sfx);
    EXPECT_TRUE(player.sfx->defaultHitSound && player.sfx->gemPickUpSound && player.sfx->gemSource());
    EXPECT_TRUE(cc->weapon && cc->weapon->followTarget);

    // Only the run camera is live at the start; the others wait for their moment.
    EXPECT_TRUE(cameras.runCamera->gameObject()->activeSelf());
    for (VirtualCamera* v : {cameras.fightCamera.get(), cameras.winCamera.get(), cameras.endPunchCamera.get()})
        EXPECT_FALSE(v->gameObject()->activeSelf()) << v->gameObject()->name;
    // The punch and victory fields must refer to the same camera objects checked above, not to
    // separate ones.
    EXPECT_EQ(cameras.enemyPunchedCamera.get(), cameras.endPunchCamera->gameObject());
    EXPECT_EQ(cameras.victoryPoseCam.get(), cameras.winCamera->gameObject());
    EXPECT_TRUE(cameras.assetProgressionCamera->targetTexture);
    // The progression camera sees only its own layer and draws into a texture, while the main
    // camera leaves that layer out, so its models never appear in the main view.
    EXPECT_EQ(cameras.assetProgressionCamera->cullingMask, 1u << content::layers::kAssetProgression);
    EXPECT_EQ(cameras.mainCamera->cullingMask & (1u << content::layers::kAssetProgression), 0u);
    EXPECT_EQ(cameras.cameraManager->vcam.get(), cameras.runCamera.get());

    ASSERT_TRUE(enemy.boss);
    ASSERT_GE(enemy.kinds.size(), 3u);
    // Each kind in the rig must also be known to the boss, or the boss could not choose it.
    EXPECT_EQ(enemy.boss->bossTypes.size(), enemy.kinds.size());
    EXPECT_TRUE(enemy.boss->capsuleCollider && enemy.boss->shadow && enemy.boss->endPunchCam && enemy.windlines);
    EXPECT_TRUE(enemy.boss->destructionActivatorFollow);
    EXPECT_TRUE(enemy.boss->currentBoss) << "the level's kind is shown at start";
    for (auto& kindRef : enemy.kinds) {
        game::BossType* kind = kindRef.get();
        SCOPED_TRACE(kind->gameObject()->name);
        EXPECT_GT(kind->timeBetweenAttacks, 0.f);
        EXPECT_NE(kind->baseCharacterType, nullptr);
        EXPECT_TRUE(kind->endPunchCamTarget && kind->stunFX);
        auto* check = kind->GetComponentInChildren<game::CheckBeatLevel>(true);
        ASSERT_NE(check, nullptr);
        ASSERT_TRUE(check->rbToCheck);
        // A kinematic body ignores forces, so the animation keeps hold of the pose until the
        // ragdoll is switched on.
        EXPECT_TRUE(check->rbToCheck->isKinematic()) << "a ragdoll only once punched";
        EXPECT_NE(kind->GetComponentInChildren<game::ActivateRagdoll>(true), nullptr);
        auto* events = kind->GetComponentInChildren<game::AnimationEvents>(true);
        ASSERT_NE(events, nullptr);
        EXPECT_TRUE(events->isEnemy);
        EXPECT_EQ(kind->gameObject()->layer, content::layers::kEnemy);
    }
}

// Looks up each sound by name and checks that its recipe produced a clip.
TEST_F(PlayerContent, EverySoundIsMadeAndTheAmbienceLoops) {
    for (const char* name : {"Smash", "Pickup", "GemPickup", "PillPickup", "Hit", "Footstep1", "Footstep2", "Footstep3",
                             "Roar1", "Roar2", "Roar3", "WinRoar", "Ambience", "UIClick"}) {
        SCOPED_TRACE(name);
        auto* recipe = AssetRegistry::Get().TryFind<SoundRecipeAsset>(name);
        ASSERT_NE(recipe, nullptr);
        ASSERT_TRUE(recipe->clip);
        // A minimum length rejects clips that exist but are practically empty.
        EXPECT_GT(recipe->clip->length(), 0.05f);
    }
    // Only the ambience is required to loop; the loop flag of the other sounds isn't checked.
    EXPECT_TRUE(AssetRegistry::Get().Find<SoundRecipeAsset>("Ambience")->recipe.loop);
}

}  // namespace
