// The player monster: its followers, trigger, weapon holder, data-bank wiring, pickup effects,
// the sound manager, and the cameras that belong to it.
#include "content/Layers.h"
#include "content/player/PlayerAssets.h"
#include "content/player/PlayerContent.h"
#include "content/player/PlayerTemplates.h"
#include "game/audio/SFXManager.h"
#include "game/foundation/ScriptableData.h"
#include "game/meta/UnlockableEvent.h"
#include "game/player/Character_Controller.h"
#include "game/audio/MusicPlayer.h"
#include "game/world/FollowTarget.h"
#include "game/player/WinCameraFraming.h"
#include "game/world/DebrisSightKeeper.h"
#include "platform/render/Camera.h"
#include "game/player/Weapon.h"
#include "platform/audio/AudioSource.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Layers.h"
#include "platform/core/Templates.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/spline/SplineFollower.h"

namespace content {

using engine::GameObject;

namespace {

// T picks the kind of asset looked up under the name, so it has to fit the field that the pointer
// goes into.
template <class T>
T* RigData(const char* name) {
    return engine::AssetRegistry::Get().TryFind<T>(name);
}

// A follower that waits at the start of the track for the run (the state machine switches
// it on for a moment at load so it settles there).
engine::SplineFollower* AddFollower(GameObject* g, float speed, engine::Vector2 offset) {
    auto* f = g->AddComponent<engine::SplineFollower>();
    f->SetFollow(false);
    // BuildPlayer gives the monster and both targets the same run speed, so at the start they
    // differ only in the offset and keep pace along the track.
    f->followSpeed = speed;
    f->motion.offset = offset;
    return f;
}

// Makes a live copy of an effect template under the parent, for effects that stay with the monster
// instead of being created at each use. The result is null when the template is not registered,
// and the caller's field is then null too.
GameObject* Spawned(const char* effect, engine::Transform* parent, engine::Vector3 localPosition, bool active) {
    GameObject* t = Effect(effect);
    if (!t) return nullptr;
    GameObject* copy = engine::Instantiate(t, parent);
    copy->name = effect;
    copy->transform()->SetLocalPosition(localPosition);
    // Set either way, so the copy's state does not depend on how the template was left.
    copy->SetActive(active);
    return copy;
}

// Builds one object that carries the effect sounds, the ambience and the music. It is switched off
// while it is wired and on again at the end, so that nothing on it wakes with half of its fields
// filled.
game::SFXManager* BuildSounds() {
    auto* g = GameObject::Create("SFXManager");
    g->SetActive(false);
    auto* sfx = g->AddComponent<game::SFXManager>();
    // RegisterPlayerContent registers this template, so it has to run before BuildPlayer.
    sfx->sfxTemplate = engine::Templates::TryGet("SFXSource");
    sfx->defaultHitSound = Sound("Hit");
    sfx->gemPickUpSound = Sound("GemPickup");
    sfx->ambience = Sound("Ambience");
    // Sound gives null when the recipe is absent, and the ambience is then turned off as well.
    sfx->playAmbience = sfx->ambience != nullptr;
    // Two audio sources share this object, so each is handed to its user by pointer; a lookup by
    // type could not tell the ambience from the music.
    auto* ambience = g->AddComponent<engine::AudioSource>();
    ambience->playOnAwake = false;
    ambience->loop = true;
    ambience->volume = 0.35f;
    sfx->ambienceAS = ambience;
    auto* music = g->AddComponent<game::MusicPlayer>();
    music->titleTheme = Sound("TitleTheme");
    music->runTheme = Sound("RunTheme");
    music->levelStarted = RigData<game::ScriptableEvent<>>("LevelStarted");
    music->levelOver = RigData<game::BoolScriptableEvent>("LevelOver");
    auto* musicSource = g->AddComponent<engine::AudioSource>();
    musicSource->playOnAwake = false;
    musicSource->loop = true;
    music->source = musicSource;
    g->SetActive(true);
    return sfx;
}

// Copies the tuning into the controller once, so a later change to the asset does not reach a
// monster that is already built. The layer masks, shared data and pickup effects are wired here
// too.
void TuneController(game::Character_Controller* cc, const PlayerTuning& t) {
    cc->movementMultiplier = t.movementMultiplier;
    cc->movementLerpSpeed = t.movementLerpSpeed;
    cc->maxXOffset = t.maxXOffset;
    cc->characterMovementLerpSpeed = t.characterMovementLerpSpeed;
    cc->incrementScaleAmount = t.incrementScaleAmount;
    cc->punchScaleMultiplier = t.punchScaleMultiplier;
    cc->pillFlashSeconds = t.pillFlashSeconds;
    cc->pillFlashStrength = t.pillFlashStrength;
    cc->pillShrinkPunch = t.pillShrinkPunch;
    cc->camYScaleMultiplier = t.camYScaleMultiplier;
    cc->camZScaleMultiplier = t.camZScaleMultiplier;
    cc->aimYScaleMultiplier = t.aimYScaleMultiplier;
    cc->aimZScaleMultiplier = t.aimZScaleMultiplier;
    cc->camLerpSpeed = t.camLerpSpeed;
    cc->camAimLerpSpeed = t.camAimLerpSpeed;
    cc->amountRequiredToReachSecondEvolution = t.amountRequiredToReachSecondEvolution;
    cc->amountRequiredToReachThirdEvolution = t.amountRequiredToReachThirdEvolution;
    cc->morphSpeed = t.morphSpeed;
    cc->invincibleDuration = t.invincibleDuration;
    cc->timeBetweenBlink = t.timeBetweenBlink;
    // The layer alone sorts what the monster touches: barrel, gem or pill. An object on another
    // layer, such as the weapon pickup on the default one, matches none of the three masks.
    cc->collectables = engine::LayerMask::GetMask({"ToxicBarrel"});
    cc->moneyPickUps = engine::LayerMask::GetMask({"Gem"});
    cc->badPickUps = engine::LayerMask::GetMask({"Pill"});
    cc->toxicWasteAmount = RigData<game::FloatScriptableData>("PlayerToxicWasteAmount");
    cc->onPillCollected = RigData<game::ScriptableEvent<>>("OnPlayerCollectedPill");
    cc->onCharacterChanged = RigData<game::CharacterTypeEvent>("OnCharacterChanged");
    // These three are the templates themselves, not copies, unlike the water trail that Spawned
    // creates.
    cc->pickUpToxicParticle = Effect("PickupToxic");
    cc->pickUpGemParticle = Effect("PickupGem");
    cc->pickUpPillParticle = Effect("PickupPill");
}

}  // namespace

// Needs the assets loaded, the templates registered and the cameras built, since it hooks the
// monster into the rig it is given. The sounds and the two targets come first, then the monster,
// and the cameras last because they point at both.
PlayerRig BuildPlayer(const CameraRig& cameras) {
    const PlayerTuning& t = Tuning();
    PlayerRig rig;
    rig.sfx = BuildSounds();

    // Both targets are made without a parent, so the monster's growth does not reach them through
    // the hierarchy.
    auto* moveTarget = GameObject::Create("Character Move Target");
    rig.characterMoveTargetSF = AddFollower(moveTarget, t.runSpeed, t.targetOffset);
    auto* camTarget = GameObject::Create("Character Cam Target");
    rig.characterCamTargetSF = AddFollower(camTarget, t.runSpeed, t.cameraTargetOffset);

    auto* root = GameObject::Create("Player Monster");
    // Stays off until everything below is wired, so the controller first wakes with its follower,
    // collider, weapon and tuning in place.
    root->SetActive(false);
    root->tag = "Player";
    root->layer = layers::kPlayer;
    engine::SplineFollower* follower = AddFollower(root, t.runSpeed, t.monsterOffset);
    auto* capsule = root->AddComponent<engine::CapsuleCollider>();
    // A trigger reports what it overlaps without pushing it, so the monster runs through pickups
    // instead of bumping into them.
    capsule->SetTrigger(true);
    capsule->SetRadius(t.capsuleRadius);
    capsule->SetHeight(t.capsuleHeight);
    // With the default tuning, a height of 5 around a centre at y 2.5 reaches from 0 to 5, so the
    // capsule stands on the monster's origin. Change height and centre together to keep it there.
    capsule->SetCenter(t.capsuleCenter);
    // Kinematic, so the spline follower moves the body and physics forces do not.
    root->AddComponent<engine::Rigidbody>()->SetKinematic(true);

    auto* cc = root->AddComponent<game::Character_Controller>();
    cc->splineFollower = follower;
    cc->movementFollowTarget = rig.characterMoveTargetSF;
    cc->camFollowTarget = rig.characterCamTargetSF;
    cc->coll = capsule;
    cc->vcam = cameras.runCamera;
    TuneController(cc, t);

    // As a child of the monster the holder grows with it; the tuned weapon scale is multiplied on
    // top of that.
    auto* holderObject = GameObject::Create("Weapon Holder", root->transform());
    holderObject->transform()->SetLocalScale(engine::Vector3(t.weaponScale));
    auto* holder = holderObject->AddComponent<game::Weapon>();
    holder->currentLevel = RigData<game::IntScriptableData>("CurrentLevel");
    auto* follow = holderObject->AddComponent<game::FollowTarget>();
    follow->followRotation = true;
    holder->followTarget = follow;
    cc->weapon = holder;
    rig.weaponHolder = holder;

    // Both effects start switched off and hang on the monster, so their offsets grow with it: the
    // trail sits low and one unit behind, the confetti nine units up and three ahead.
    cc->waterTrail = Spawned("WaterTrail", root->transform(), {0, 0.2f, -1.f}, false);
    rig.confetti = Spawned("Confetti", root->transform(), {0, 9, 3}, false);
    // The run camera follows and looks at the camera target, not the monster, so a sideways step
    // of the monster does not by itself swing the view.
    if (cameras.runCamera) {
        cameras.runCamera->Follow = camTarget->transform();
        cameras.runCamera->LookAt = camTarget->transform();
    }
    if (cameras.winCamera) {
        engine::Transform* win = cameras.winCamera->transform();
        // False keeps the local values instead of the world pose, so the position below is read in
        // the monster's frame. By default that is 11 units ahead and 4.5 up; at monster scale 1.5
        // it becomes 16.5 and 6.75.
        win->SetParent(root->transform(), false);
        win->SetLocalPosition(t.winCameraPosition);
        // The camera stands in front of the monster, so half a turn makes it look back at it.
        win->SetLocalEulerAngles({0, 180, 0});
        cameras.winCamera->LookAt = root->transform();
        auto* framing = cameras.winCamera->gameObject()->AddComponent<game::WinCameraFraming>();
        framing->monster = cc;
        framing->winCamera = cameras.winCamera;
    }
    // The keeper sits on the real camera, not on a virtual one, because it deals with what lies
    // between the actual lens and the monster.
    if (cameras.mainCamera) {
        auto* keeper = cameras.mainCamera->gameObject()->AddComponent<game::DebrisSightKeeper>();
        keeper->sightCamera = cameras.mainCamera;
        keeper->target = root->transform();
        keeper->asideSpeed = t.debrisAsideSpeed;
        keeper->hideNearerThan = t.debrisHideNearerThan;
    }
    // A template that is not registered is left out, so the list can hold fewer than three entries
    // and is never padded with null.
    for (const char* name : {"PunchImpact1", "PunchImpact2", "PunchImpact3"})
        if (GameObject* fx = Effect(name)) rig.attackParticles.push_back(fx);
    rig.finishParticle = Effect("FinalPunch");
    // Last step of the wiring: the monster and its children wake here.
    root->SetActive(true);
    rig.root = root;
    rig.charCon = cc;
    return rig;
}

}  // namespace content
