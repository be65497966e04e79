#pragma once
// The player monster as the folders below it reach it: the world asks for its character, the
// level's state machine dresses it, runs it, stops it and revives it. Character_Controller
// (game/player) implements it; a component lookup (FindObjectOfType<PlayerMonster>) or a
// dynamic_cast of the object behind GameManager.charCon finds it.
#include <memory>

namespace engine {
class Animator;
class AudioClip;
class SplineFollower;
}  // namespace engine

namespace game {

class CharacterType;
class UnlockableWeapon;

class PlayerMonster {
public:
    virtual ~PlayerMonster() = default;

    virtual CharacterType* Character() const = 0;
    virtual void SetCharacter(CharacterType* character) = 0;
    virtual void EquipWeapon(UnlockableWeapon* w) = 0;

    // The follower that carries the monster along the track (null when not wired).
    virtual engine::SplineFollower* TrackFollower() const = 0;
    virtual void ToggleSplineFollower(bool on) = 0;
    virtual void SetRunning(bool running) = 0;
    virtual void SetDead(bool dead) = 0;
    virtual void SetInvincible(bool invincible) = 0;
    virtual bool IsIdling() const = 0;
    virtual bool IsRunning() const = 0;
    virtual bool IsMorphing() const = 0;

    // The current form, 0 for the first; the form's win roar (null when it has none).
    virtual int CurrentEvolution() const = 0;
    virtual std::shared_ptr<engine::AudioClip> EndWinRoar() const = 0;
    virtual void GoToLastEvolution(bool run, float wasteBonusIfAlreadyBig) = 0;
    // How tall the monster stands now (metres): its current form at its growth scale.
    virtual float StandingHeight() const = 0;
    virtual engine::Animator* Animator() const = 0;
};

}  // namespace game
