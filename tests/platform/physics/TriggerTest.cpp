#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "platform/core/Layers.h"

using namespace engine;
using physics_test::PhysicsFixture;
using physics_test::Recorder;

namespace {

// The monster: a kinematic body carrying a capsule trigger.
Rigidbody* Monster(const Vector3& pos, float radius = 1.f) {
    auto* g = GameObject::Create("Monster");
    g->tag = "Player";
    g->transform()->SetPosition(pos);
    auto* capsule = g->AddComponent<CapsuleCollider>();
    capsule->SetRadius(radius);
    capsule->SetHeight(radius * 3);
    capsule->SetTrigger(true);
    auto* rb = g->AddComponent<Rigidbody>();
    rb->SetKinematic(true);
    return rb;
}

}  // namespace

TEST_F(PhysicsFixture, KinematicTriggerThroughStaticBoxesEntersEachOnceAndExitsAfter) {
    std::vector<Recorder*> boxes;
    for (int i = 0; i < 5; ++i)
        boxes.push_back(
            StaticBox("Box" + std::to_string(i), {i * 6.f + 5.f, 1, 0}, {2, 2, 2})->AddComponent<Recorder>());
    Rigidbody* monster = Monster({0, 1, 0});
    auto* seen = monster->gameObject()->AddComponent<Recorder>();
    for (int frame = 0; frame < 300; ++frame) {  // 5 s at 8 m/s: past the last box
        monster->transform()->Translate({8.f / 60.f, 0, 0}, true);
        Step(1);
    }
    for (int i = 0; i < 5; ++i) {
        std::string name = "Box" + std::to_string(i);
        SCOPED_TRACE(name);
        EXPECT_EQ(seen->Count("TriggerEnter", name), 1);
        EXPECT_EQ(seen->Count("TriggerExit", name), 1);
        EXPECT_GT(seen->Count("TriggerStay", name), 5);
        // The box sees the same contact from its side, and nothing else.
        EXPECT_EQ(boxes[i]->Count("TriggerEnter", "Monster"), 1);
        EXPECT_EQ(boxes[i]->Count("TriggerExit", "Monster"), 1);
        EXPECT_EQ(boxes[i]->events.size(),
                  static_cast<size_t>(boxes[i]->Count("TriggerEnter") + boxes[i]->Count("TriggerStay") +
                                      boxes[i]->Count("TriggerExit")));
    }
    // Boxes are met in order, each left before the next is entered (they are 4 m apart).
    std::vector<std::string> order;
    for (auto& e : seen->events)
        if (e.kind != "TriggerStay") order.push_back(e.kind + " " + e.other);
    ASSERT_EQ(order.size(), 10u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(order[i * 2], "TriggerEnter Box" + std::to_string(i));
        EXPECT_EQ(order[i * 2 + 1], "TriggerExit Box" + std::to_string(i));
    }
    EXPECT_EQ(seen->Count("CollisionEnter"), 0);
}

TEST_F(PhysicsFixture, WhoTriggersWhom) {
    // A static trigger only reacts to something with a body; a trigger with a body reacts to
    // static colliders too.
    struct Case {
        const char* name;
        bool moverHasBody;
        bool moverIsTrigger;
        bool targetIsTrigger;
        bool expectEvents;
    };
    const Case cases[] = {
        {"static trigger vs static box", false, true, false, false},
        {"static box vs static trigger (pickup)", false, false, true, false},
        {"kinematic box vs static trigger (pickup)", true, false, true, true},
        {"kinematic trigger vs static trigger", true, true, true, true},
        {"kinematic trigger vs static box", true, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Get().ResetAll();
        World::Get().SetActiveScene(World::Get().CreateScene("Test", 1));
        auto* target = StaticBox("Target", {3, 0, 0}, Vector3(1), c.targetIsTrigger)->AddComponent<Recorder>();
        auto* mover = StaticBox("Mover", {0, 0, 0}, Vector3(1), c.moverIsTrigger);
        if (c.moverHasBody) mover->AddComponent<Rigidbody>()->SetKinematic(true);
        for (int i = 0; i < 40; ++i) {
            mover->transform()->Translate({0.2f, 0, 0}, true);
            Step(1);
        }
        EXPECT_EQ(target->Count("TriggerEnter"), c.expectEvents ? 1 : 0);
        EXPECT_EQ(target->Count("TriggerExit"), c.expectEvents ? 1 : 0);
    }
}

TEST_F(PhysicsFixture, LayerMatrixBlocksPairsAndFollowsLayerChanges) {
    LayerMask::SetLayerName(8, "Player");
    LayerMask::SetLayerName(9, "Pickup");
    LayerMask::SetLayerName(10, "Debris");
    int player = LayerMask::NameToLayer("Player"), pickup = LayerMask::NameToLayer("Pickup");
    int debris = LayerMask::NameToLayer("Debris");
    Physics::IgnoreLayerCollision(player, pickup);
    Physics::IgnoreLayerCollision(debris, 0);  // debris falls through the default-layer ground
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(pickup, player));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(player, 0));

    Ground();
    auto* ignored = StaticBox("Gem", {0, 1, 0}, Vector3(1), true);
    ignored->layer = pickup;
    StaticBox("Pill", {0, 1, 3}, Vector3(1), true);
    Rigidbody* monster = Monster({0, 1, -3}, 0.5f);
    monster->gameObject()->layer = player;
    auto* seen = monster->gameObject()->AddComponent<Recorder>();
    Rigidbody* piece = DynamicBox("Piece", {5, 2, 0});
    piece->gameObject()->layer = debris;
    Rigidbody* crate = DynamicBox("Crate", {8, 2, 0});
    for (int i = 0; i < 60; ++i) {
        monster->transform()->Translate({0, 0, 0.1f}, true);
        Step(1);
    }
    EXPECT_EQ(seen->Count("TriggerEnter", "Gem"), 0);
    EXPECT_EQ(seen->Count("TriggerEnter", "Pill"), 1);
    EXPECT_LT(piece->transform()->position().y, -1.f);
    EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.03f);

    // Moving the crate onto the ignored layer at run time drops it through the ground too.
    crate->gameObject()->layer = debris;
    Run(1.0);
    EXPECT_LT(crate->transform()->position().y, -1.f);
    // Lifting the rule lets new contacts happen again.
    Physics::IgnoreLayerCollision(debris, 0, false);
    Rigidbody* later = DynamicBox("Later", {12, 2, 0});
    later->gameObject()->layer = debris;
    Run(2.0);
    EXPECT_NEAR(later->transform()->position().y, 0.5f, 0.03f);
}

TEST_F(PhysicsFixture, CallbacksReachTheColliderObjectAndItsBodyObject) {
    // A kinematic body with its trigger on a child: both objects hear about the contact.
    auto* body = GameObject::Create("Body");
    body->transform()->SetPosition({0, 0, 0});
    body->AddComponent<Rigidbody>()->SetKinematic(true);
    auto* onBody = body->AddComponent<Recorder>();
    auto* sensor = GameObject::Create("Sensor", body->transform());
    auto* sphere = sensor->AddComponent<SphereCollider>();
    sphere->SetTrigger(true);
    sphere->SetRadius(1.f);
    auto* onSensor = sensor->AddComponent<Recorder>();
    auto* wall = StaticBox("Wall", {4, 0, 0}, Vector3(1))->AddComponent<Recorder>();
    auto* disabledOne = sensor->AddComponent<Recorder>();
    disabledOne->SetEnabled(false);
    for (int i = 0; i < 30; ++i) {
        body->transform()->Translate({0.1f, 0, 0}, true);
        Step(1);
    }
    EXPECT_EQ(onSensor->Count("TriggerEnter", "Wall"), 1);
    EXPECT_EQ(onBody->Count("TriggerEnter", "Wall"), 1);
    EXPECT_EQ(wall->Count("TriggerEnter", "Sensor"), 1);
    EXPECT_TRUE(disabledOne->events.empty());
    EXPECT_EQ(sphere->attachedRigidbody(), body->GetComponent<Rigidbody>());

    // Collisions on a compound: the child collider's object and the body's object.
    Ground();
    auto* cart = GameObject::Create("Cart");
    cart->transform()->SetPosition({20, 2, 0});
    auto* onCart = cart->AddComponent<Recorder>();
    auto* wheel = GameObject::Create("Wheel", cart->transform());
    wheel->AddComponent<SphereCollider>()->SetRadius(0.5f);
    auto* onWheel = wheel->AddComponent<Recorder>();
    cart->AddComponent<Rigidbody>();
    Run(2.0);
    const physics_test::Event* hit = onWheel->First("CollisionEnter");
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->other, "Ground");
    EXPECT_EQ(hit->collision.rigidbody, nullptr);
    ASSERT_GT(hit->collision.contactCount(), 0);
    EXPECT_NEAR(hit->collision.GetContact(0).normal.y, 1.f, 1e-3f);  // from the ground toward the wheel
    EXPECT_NEAR(hit->collision.GetContact(0).point.y, 0.f, 0.05f);
    EXPECT_EQ(hit->collision.GetContact(0).thisCollider, wheel->GetComponent<SphereCollider>());
    EXPECT_GT(hit->collision.relativeVelocity.y, 3.f);  // the ground comes up at the falling wheel
    EXPECT_GT(hit->collision.impulse.y, 0.f);
    EXPECT_EQ(onCart->Count("CollisionEnter", "Ground"), 1);
    EXPECT_EQ(onWheel->Count("CollisionExit"), 0);
}

TEST_F(PhysicsFixture, CollisionSeenFromTheStaticSideNamesTheBody) {
    auto* ground = Ground()->AddComponent<Recorder>();
    Rigidbody* box = DynamicBox("Box", {0, 2, 0});
    Run(1.5);
    const physics_test::Event* hit = ground->First("CollisionEnter");
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->collision.rigidbody, box);
    EXPECT_EQ(hit->collision.gameObject, box->gameObject());
    EXPECT_NEAR(hit->collision.GetContact(0).normal.y, -1.f, 1e-3f);
    EXPECT_LT(hit->collision.impulse.y, 0.f);
    EXPECT_EQ(ground->Count("CollisionEnter"), 1);
    EXPECT_GT(ground->Count("CollisionStay"), 10);
}

TEST_F(PhysicsFixture, DisabledCollidersExitAndDestroyedOnesAreNeverCalledOrCalledWith) {
    Ground();
    auto* zone = StaticBox("Zone", {0, 1, 0}, Vector3(4), true)->AddComponent<Recorder>();
    Rigidbody* a = DynamicBox("A", {-1, 1, 0});
    Rigidbody* b = DynamicBox("B", {1, 1, 0});
    auto* onA = a->gameObject()->AddComponent<Recorder>();
    Run(0.5);
    EXPECT_EQ(zone->Count("TriggerEnter", "A"), 1);
    EXPECT_EQ(zone->Count("TriggerEnter", "B"), 1);
    ASSERT_EQ(onA->Count("CollisionEnter", "Ground"), 1);

    // Hidden: the zone and the ground hear it leave; it hears nothing (it is inactive).
    a->gameObject()->SetActive(false);
    size_t before = onA->events.size();
    Step(2);
    EXPECT_EQ(zone->Count("TriggerExit", "A"), 1);
    EXPECT_EQ(onA->events.size(), before);

    // Destroyed: gone at the end of the frame; nobody is ever handed a dangling collider.
    Object::Destroy(b->gameObject());
    Step(3);
    EXPECT_EQ(zone->Count("TriggerExit", "B"), 0);
    EXPECT_EQ(zone->Count("TriggerStay", "<null>") + zone->Count("TriggerExit", "<null>"), 0);
    EXPECT_EQ(world().bodyCount(), 0);

    // Shown again: a fresh enter.
    a->gameObject()->SetActive(true);
    Step(2);
    EXPECT_EQ(zone->Count("TriggerEnter", "A"), 2);
}

namespace {
// Destroys whatever touches it, from inside the callback, and disables its own collider.
class Crusher : public MonoBehaviour {
public:
    int hits = 0;
    void OnCollisionEnter(const Collision& c) override {
        ++hits;
        Object::Destroy(c.gameObject);
        GetComponent<BoxCollider>()->SetEnabled(false);
    }
    void OnTriggerEnter(Collider* other) override { Object::Destroy(other->gameObject()); }
};
}  // namespace

TEST_F(PhysicsFixture, DestroyingBodiesInsideTheirOwnCallbacksIsSafe) {
    auto* floor = Ground();
    auto* crusher = floor->AddComponent<Crusher>();
    std::vector<Rigidbody*> boxes;
    // Dropped from different heights: the first to land switches the floor off for the others.
    for (int i = 0; i < 6; ++i) boxes.push_back(DynamicBox("Box" + std::to_string(i), {i * 2.f, 0.6f + i * 1.f, 0}));
    for (Rigidbody* rb : boxes) rb->gameObject()->AddComponent<Recorder>();
    Run(2.0);
    EXPECT_EQ(crusher->hits, 1);
    EXPECT_EQ(GameObject::Find("Box0"), nullptr);
    EXPECT_EQ(world().bodyCount(), 5);
    EXPECT_LT(boxes[5]->transform()->position().y, -1.f);

    // A trigger that destroys everything it meets, with a body mid-contact with another.
    auto* pit = StaticBox("Pit", {100, 0, 0}, Vector3(6), true);
    pit->AddComponent<Crusher>();
    Rigidbody* x = DynamicBox("X", {100, 0, 0});
    Rigidbody* y = DynamicBox("Y", {100, 1.f, 0});
    x->SetUseGravity(false);
    y->SetUseGravity(false);
    Run(0.5);
    EXPECT_EQ(GameObject::Find("X"), nullptr);
    EXPECT_EQ(GameObject::Find("Y"), nullptr);
}

TEST_F(PhysicsFixture, AGrowingTriggerKeepsItsContactsWithoutFlicker) {
    // The monster grows (its scale tweens every frame); what it stands in stays entered once.
    auto* zone = StaticBox("Zone", {0, 0, 0}, Vector3(4))->AddComponent<Recorder>();
    Rigidbody* monster = Monster({0, 0, 0}, 0.5f);
    for (int frame = 0; frame < 90; ++frame) {
        monster->transform()->SetLocalScale(Vector3(1.f + frame / 60.f));
        Step(1);
    }
    EXPECT_EQ(zone->Count("TriggerEnter", "Monster"), 1);
    EXPECT_EQ(zone->Count("TriggerExit", "Monster"), 0);
    EXPECT_EQ(zone->Count("TriggerStay", "Monster"), static_cast<int>(world().stepCount()) - 1);
    // And its grown size is what queries see.
    RaycastHit hit;
    ASSERT_TRUE(
        Physics::Raycast({-10, 0, 0}, {1, 0, 0}, hit, 100.f, Physics::AllLayers, QueryTriggerInteraction::Collide));
    EXPECT_EQ(hit.collider->gameObject()->name, "Zone");
    auto around = Physics::OverlapSphere({1.1f, 0, 0}, 0.05f, Physics::AllLayers, QueryTriggerInteraction::Collide);
    EXPECT_EQ(around.size(), 2u);  // the zone, and the monster grown to a radius of about 1.25 m
}

// Contacts are copied only where a component on either side listens: boxes lying on the ground
// with nothing listening leave the contact buffer empty, one box that listens (on its own object
// or on its body's) still hears every phase, and a listener that hears only triggers does not
// make collisions worth copying.
TEST_F(PhysicsFixture, ContactsAreCopiedOnlyWhereASideListens) {
    class TriggerOnly : public MonoBehaviour {
    public:
        int entered = 0;
        void OnTriggerEnter(Collider*) override { ++entered; }
    };
    Ground();
    std::vector<Rigidbody*> quiet;
    for (int i = 0; i < 8; ++i) quiet.push_back(DynamicBox("Quiet" + std::to_string(i), {i * 3.f, 0.6f, 0}));
    quiet[0]->gameObject()->AddComponent<TriggerOnly>();
    Run(0.5);
    EXPECT_EQ(PhysicsWorld::Get().lastContactPairCount(), 0u);

    Rigidbody* loud = DynamicBox("Loud", {0, 0.6f, 10});
    auto* onLoud = loud->gameObject()->AddComponent<Recorder>();
    auto* cart = GameObject::Create("Cart");
    cart->transform()->SetPosition({10, 0.6f, 10});
    auto* onCart = cart->AddComponent<Recorder>();
    GameObject::Create("Wheel", cart->transform())->AddComponent<SphereCollider>()->SetRadius(0.5f);
    cart->AddComponent<Rigidbody>();
    Run(0.5);
    EXPECT_EQ(PhysicsWorld::Get().lastContactPairCount(), 2u);
    EXPECT_EQ(onLoud->Count("CollisionEnter", "Ground"), 1);
    EXPECT_GT(onLoud->Count("CollisionStay", "Ground"), 5);
    EXPECT_EQ(onCart->Count("CollisionEnter", "Ground"), 1);
    loud->transform()->SetPosition({0, 5, 10});
    Step(2);
    EXPECT_EQ(onLoud->Count("CollisionExit", "Ground"), 1);
}

// Contacts are copied only for sides that listen, and which sides do is remembered between
// steps: a listener added to a box already resting on the ground, or to the ground under it,
// still hears of the contact from the next step on.
TEST_F(PhysicsFixture, AListenerAddedToAContactAlreadyMadeHearsItFromTheNextStep) {
    GameObject* floor = Ground();
    Rigidbody* box = DynamicBox("Box", {0, 0.5f, 0});
    DynamicBox("Other", {5, 0.5f, 0});
    Run(0.5);  // resting: the pairs are made and nobody listens
    auto* heard = box->gameObject()->AddComponent<Recorder>();
    Step(2);
    EXPECT_GE(heard->Count("CollisionEnter", "Ground") + heard->Count("CollisionStay", "Ground"), 1);
    auto* ground = floor->AddComponent<Recorder>();
    Step(2);
    EXPECT_GE(ground->Count("CollisionEnter", "Other") + ground->Count("CollisionStay", "Other"), 1);
}

// A trigger pair where no side listens is not tested at all (the enemy's own trigger capsule
// holds its limbs all level long); a listener that comes later hears the overlap from the next
// step, whether the trigger or the body inside it takes it, and even when both stood still.
TEST_F(PhysicsFixture, ATriggerNobodyHearsIsTestedOnceAListenerComes) {
    for (bool onTrigger : {true, false}) {
        SCOPED_TRACE(onTrigger ? "listener on the trigger" : "listener on the body");
        Engine::Get().ResetAll();
        Ground();
        GameObject* zone = StaticBox("Zone", {0, 1.f, 0}, {4, 2, 4}, true);
        Rigidbody* box = DynamicBox("Box", {0, 0.5f, 0});
        Run(1.0);  // at rest inside the zone, nobody listening
        ASSERT_TRUE(box->IsSleeping());
        auto* heard = (onTrigger ? zone : box->gameObject())->AddComponent<Recorder>();
        Step(3);
        EXPECT_EQ(heard->Count("TriggerEnter", onTrigger ? "Box" : "Zone"), 1);
        EXPECT_GE(heard->Count("TriggerStay"), 1);
        box->transform()->SetPosition({20, 0.5f, 0});
        Step(2);
        EXPECT_EQ(heard->Count("TriggerExit"), 1);
    }
}
