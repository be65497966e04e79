/*
 * Sets up an animated model for tests and keeps what they create alive. SetUp builds the hierarchy
 * and puts the Animator and the event log on its root. A test then makes clips and a controller
 * through the helpers, hands the controller to Use, and reads the result from the transforms,
 * State or the log. The fixture owns the clips and controllers, and they last until it is
 * destroyed, which is after TearDown.
 */
#pragma once
// A simple-part model ("Model" > "Body" > "ArmL") with an Animator, clips made in code and
// a receiver that records animation events.
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimationEventReceiver.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "support/EngineFixture.h"

namespace anim_test {

class EventLog : public engine::Component, public engine::IAnimationEventReceiver {
public:
    std::vector<std::string> names;
    void OnAnimationEvent(const engine::AnimationEvent& e) override {
        names.push_back(e.functionName);
        // Zero parameters are left out, so `ints` can be shorter than `names` and their indices
        // need not match.
        if (e.intParameter) ints.push_back(e.intParameter);
    }
    std::vector<int> ints;
    // Puts the names in order of arrival into one text, so a test can compare a whole sequence at
    // once: "a" then "b" gives "a b".
    std::string Joined() const {
        std::string s;
        for (auto& n : names) s += (s.empty() ? "" : " ") + n;
        return s;
    }
};

class AnimFixture : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        model = engine::GameObject::Create("Model");
        body = engine::GameObject::Create("Body", model->transform())->transform();
        arm = engine::GameObject::Create("ArmL", body)->transform();
        // An offset that is not zero makes it visible whether an animation has moved the arm or
        // left it alone.
        arm->SetLocalPosition(engine::Vector3(-1, 2, 0));
        animator = model->AddComponent<engine::Animator>();
        events = model->AddComponent<EventLog>();
    }
    // A clip holding "Body" at x = `x` (so blends are easy to read), `length` seconds long.
    engine::AnimationClip* HoldClip(const std::string& name, float x, float length, bool loop) {
        // Both keys hold the same value, so the time within the clip does not matter: an even
        // blend of x = 0 and x = 10 reads as 5.
        auto* c = Keep(name, length, loop);
        c->AddCurve("Body", engine::CurveProperty::LocalPosition, engine::CurveInterpolation::Linear)
            .AddKey(0, engine::Vector3(x, 0, 0))
            .AddKey(length, engine::Vector3(x, 0, 0));
        return c;
    }
    engine::AnimationClip* Keep(const std::string& name, float length, bool loop) {
        clips.push_back(std::make_unique<engine::AnimationClip>());
        // The pointer stays valid while `clips` grows, because the vector moves the owning
        // pointers and not the clips themselves.
        auto* c = clips.back().get();
        c->name = name;
        c->length = length;
        c->loop = loop;
        return c;
    }
    // The controller starts with just a name; the test adds its content before passing it to Use.
    engine::AnimatorController* NewController() {
        controllers.push_back(std::make_unique<engine::AnimatorController>());
        controllers.back()->name = "Test controller";
        return controllers.back().get();
    }
    void Use(engine::AnimatorController* c) { animator->runtimeAnimatorController = c; }
    std::string State(int layer = 0) { return animator->GetCurrentAnimatorStateInfo(layer).name; }

    // These are null until SetUp has run, and the fixture does not delete them.
    engine::GameObject* model = nullptr;
    engine::Transform* body = nullptr;
    engine::Transform* arm = nullptr;
    engine::Animator* animator = nullptr;
    EventLog* events = nullptr;
    std::vector<std::unique_ptr<engine::AnimationClip>> clips;
    std::vector<std::unique_ptr<engine::AnimatorController>> controllers;
};

}  // namespace anim_test
