// The keeper of the camera's view of the monster: flying pieces in front of the monster's body
// are taken out of sight, by where their mesh is and how far its near side reaches, not by the
// piece's pivot; pieces behind the monster or off to the side are left alone.
#include <gtest/gtest.h>

#include "game/world/DebrisSightKeeper.h"
#include "platform/destruction/Destruction.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class SightKeeper : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        cube = Mesh::Box(Vector3(1));
        material = std::make_shared<Material>();
        auto* camObject = GameObject::Create("Camera");
        camera = camObject->AddComponent<Camera>();  // at the origin, looking along +z
        auto* monster = GameObject::Create("Monster");
        monster->transform()->SetPosition({0, 0, 20});
        Shape(monster, Vector3(4, 6, 4));
        keeper = camObject->AddComponent<game::DebrisSightKeeper>();
        keeper->sightCamera = camera;
        keeper->target = monster->transform();
    }
    void Shape(GameObject* g, const Vector3& size) {
        g->transform()->SetLocalScale(size);
        auto* r = g->AddComponent<MeshRenderer>();
        r->mesh = cube;
        r->SetMaterial(material);
    }
    // A smashed building of one flying piece of `size` metres whose middle is at `at`.
    DebrisPiece* FlyingPiece(const Vector3& at, float size) {
        auto* building = GameObject::Create("Building");
        auto* p = GameObject::Create("Piece", building->transform());
        p->transform()->SetPosition(at);
        Shape(p, Vector3(size));
        p->AddComponent<BoxCollider>();
        auto* root = building->AddComponent<RigidRoot>();
        root->burstSpeed = root->burstUpSpeed = root->burstSpin = 0.f;
        root->Initialize();
        root->SetSimulationTypeDynamic();
        DebrisPiece* piece = root->pieces().front().get();
        piece->body()->SetUseGravity(false);
        keeper->Watch(root);
        return piece;
    }
    std::shared_ptr<Mesh> cube;
    std::shared_ptr<Material> material;
    Camera* camera = nullptr;
    game::DebrisSightKeeper* keeper = nullptr;
};

TEST_F(SightKeeper, PiecesInFrontOfTheMonsterAreHiddenAndOthersLeftAlone) {
    struct Case {
        const char* what;
        Vector3 at;
        float size;
        bool hidden;
    } cases[] = {
        {"a small piece in front of its body", {0, 0, 15}, 0.5f, true},
        // Its middle is just behind the monster's, but it is 4 m across: its near half covers it.
        {"a big piece alongside the monster", {0.5f, 0, 20.5f}, 4.f, true},
        {"a small piece behind the monster", {0, 0, 24}, 0.5f, false},
        {"a piece off to the side", {15, 0, 15}, 0.5f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        DebrisPiece* piece = FlyingPiece(c.at, c.size);
        ASSERT_EQ(piece->state(), DebrisState::Live);
        Step(1);
        EXPECT_EQ(piece->state() == DebrisState::Hidden, c.hidden);
        TearDown();
    }
}

// The monster's outline is listed once and kept while its tree stands: a part it grows later
// (an object with a renderer put under it) widens the outline from the next frame, and a part
// switched off narrows it again.
TEST_F(SightKeeper, TheOutlineFollowsPartsAddedToTheMonsterAndSwitchedOff) {
    DebrisPiece* beside = FlyingPiece({4, 0, 12}, 0.5f);
    Step(1);
    ASSERT_EQ(beside->state(), DebrisState::Live) << "off to the side of the monster as built";
    auto* arm = GameObject::Create("Arm", keeper->target.get());
    arm->transform()->SetPosition({6, 0, 20});
    Shape(arm, Vector3(1));  // 4 x 6 x 4 m, as the monster scales it
    Step(1);
    EXPECT_EQ(beside->state(), DebrisState::Hidden) << "in front of the arm";

    arm->SetActive(false);
    DebrisPiece* later = FlyingPiece({4, 0, 12}, 0.5f);
    Step(1);
    EXPECT_EQ(later->state(), DebrisState::Live) << "the arm is off: beside the monster again";
}

}  // namespace
