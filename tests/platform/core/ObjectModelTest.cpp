/*
 * Exercises the object model on a live world: lifecycle order, deferred destruction, handles that
 * turn null, cloning of object trees, structure versions, logged exceptions and reusable
 * templates. Most tests build a small tree, call Step to run frames and then look at the result;
 * whatever waits for the end of a frame shows only after a Step. Recorder components append their
 * callbacks to the shared gEvents, which SetUp empties and tests empty again to isolate one phase.
 * The other components carry the references or the failure that a case needs.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Callback.h"
#include "platform/core/Log.h"
#include "platform/core/Templates.h"
#include "platform/core/World.h"
#include "platform/loop/MonoBehaviour.h"
#include "support/EngineFixture.h"
#include "support/ExpectLogged.h"

using namespace engine;

namespace {
// One list for every Recorder, so the order between components shows as well. It outlives each
// test, hence the clearing in SetUp.
std::vector<std::string> gEvents;

class Recorder : public MonoBehaviour {
public:
    // Read at the moment of each callback. On an active object AddComponent runs Awake and
    // OnEnable before it returns, so a label set afterwards comes too late for those two.
    std::string label = "r";
    void Awake() override { gEvents.push_back(label + ".Awake"); }
    void OnEnable() override { gEvents.push_back(label + ".OnEnable"); }
    void Start() override { gEvents.push_back(label + ".Start"); }
    void Update() override { gEvents.push_back(label + ".Update"); }
    void LateUpdate() override { gEvents.push_back(label + ".LateUpdate"); }
    void OnDisable() override { gEvents.push_back(label + ".OnDisable"); }
    void OnDestroy() override { gEvents.push_back(label + ".OnDestroy"); }
};

// Holds references into its own tree and outside it.
class Linker : public MonoBehaviour {
public:
    // Lists the base class and then the fields whose references Instantiate redirects into the
    // copy. A field that can point into the tree has to be named here, or its copy goes on
    // pointing at the template. The callback list is included because its entries hold targets;
    // poked holds none.
    ENGINE_REFERENCES(MonoBehaviour, child, outside, peers, onPoke, seenInAwake)
    Ref<Transform> child;
    Ref<GameObject> outside;
    std::vector<Ref<Linker>> peers;
    CallbackList<> onPoke;
    int poked = 0;
    void Poke() { ++poked; }
    Ref<Linker> seenInAwake;
    // Keeps what peers held when Awake ran, so a test can tell whether a copy was rewired before
    // or after waking. The template's own Awake runs inside AddComponent, when peers is still
    // empty, hence the null case.
    void Awake() override { seenInAwake = peers.empty() ? Ref<Linker>() : peers[0]; }
};

// Counts before it throws, so the counter shows whether Update is called again in the frame after
// a failure.
class Thrower : public MonoBehaviour {
public:
    int updates = 0;
    void Update() override {
        ++updates;
        Ref<GameObject> none;
        none->SetActive(false);  // a null dereference: logged, the frame goes on
    }
};

class ObjectModel : public testing_support::EngineFixture {
protected:
    // The base class prepares the engine first; clearing afterwards also drops events recorded
    // during that work.
    void SetUp() override {
        EngineFixture::SetUp();
        gEvents.clear();
    }
};
}  // namespace

TEST_F(ObjectModel, LifecycleRunsInOrderAndStartComesBeforeFirstUpdate) {
    auto* g = GameObject::Create("g");
    g->AddComponent<Recorder>();
    // No frame has run yet: Awake and OnEnable happen inside AddComponent, while Start waits for
    // the first frame.
    EXPECT_EQ(gEvents, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    Step();
    EXPECT_EQ(gEvents, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"}));
    gEvents.clear();
    Object::Destroy(g);
    EXPECT_TRUE(gEvents.empty()) << "destruction is deferred to the end of the frame";
    Step();
    // The object still gets its Update and LateUpdate in the frame that destroys it, and OnDisable
    // comes before OnDestroy.
    EXPECT_EQ(gEvents, (std::vector<std::string>{"r.Update", "r.LateUpdate", "r.OnDisable", "r.OnDestroy"}));
}

TEST_F(ObjectModel, InactiveObjectWakesOnlyWhenActivated) {
    auto* g = GameObject::Create("g");
    g->SetActive(false);
    // On an inactive object AddComponent does not wake the component, and the Step that follows
    // does not either.
    g->AddComponent<Recorder>();
    Step();
    EXPECT_TRUE(gEvents.empty());
    g->SetActive(true);
    Step();
    EXPECT_EQ(gEvents, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"}));
    gEvents.clear();
    g->SetActive(false);
    // OnDisable runs inside SetActive, with no Step needed. OnDestroy does not follow, as the
    // object still exists.
    EXPECT_EQ(gEvents, (std::vector<std::string>{"r.OnDisable"}));
}

TEST_F(ObjectModel, DeactivatingAParentDisablesTheSubtree) {
    auto* parent = GameObject::Create("p");
    auto* child = GameObject::Create("c", parent->transform());
    // The label arrives after Awake and OnEnable, which are recorded under the default label; the
    // clear below removes them.
    child->AddComponent<Recorder>()->label = "c";
    Step();
    gEvents.clear();
    parent->SetActive(false);
    // The child's own switch stays on; it is inactive only because its parent is.
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    EXPECT_EQ(gEvents, (std::vector<std::string>{"c.OnDisable"}));
    Step();
    // The list was not cleared after the OnDisable, so a count of 1 means this frame added
    // nothing.
    EXPECT_EQ(gEvents.size(), 1u) << "no update while inactive";
}

TEST_F(ObjectModel, AComponentWakingOnActivationSeesItsChildrenActive) {
    struct CountsChildren : MonoBehaviour {
        size_t seen = 0;
        // Called without an argument, the search skips inactive objects, so the child counts only
        // if it is already active at this moment.
        void Awake() override { seen = GetComponentsInChildren<Recorder>().size(); }
    };
    auto* parent = GameObject::Create("p");
    parent->SetActive(false);
    auto* counter = parent->AddComponent<CountsChildren>();
    // The Recorder sits below the counter. If activation woke the parent before reaching the
    // child, the count would be 0.
    GameObject::Create("c", parent->transform())->AddComponent<Recorder>();
    parent->SetActive(true);
    EXPECT_EQ(counter->seen, 1u) << "the whole hierarchy is active before the first Awake";
}

TEST_F(ObjectModel, RefReadsNullOnceTheObjectIsGone) {
    auto* g = GameObject::Create("g");
    Ref<GameObject> ref = g;
    // A handle to a component has to expire along with the object that owns the component.
    Ref<Transform> t = g->transform();
    Object::Destroy(g);
    EXPECT_TRUE(ref) << "still alive until the end of the frame";
    Step();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(t);
    // A new object reusing the slot does not revive the old handle.
    auto* other = GameObject::Create("other");
    EXPECT_FALSE(ref);
    // The ids must differ, or the old handle would resolve to the new object.
    EXPECT_NE(ref.id(), Ref<GameObject>(other).id());
}

TEST_F(ObjectModel, ObjectsMadeDuringUpdateAreSafe) {
    struct Spawner : MonoBehaviour {
        int spawned = 0;
        void Update() override {
            // First update: 0 is below 3, so one object is made and spawned becomes 1. Second
            // update: another is made, spawned becomes 2 and the spawner destroys itself. It is
            // gone for steps three and four, which leaves two Recorders; a spawner that lived on
            // would have made a third.
            if (spawned++ < 3) GameObject::Create("spawned")->AddComponent<Recorder>();
            if (spawned == 2) Object::Destroy(gameObject());
        }
    };
    GameObject::Create("s")->AddComponent<Spawner>();
    Step(4);
    EXPECT_EQ(World::Get().FindObjectsOfType<Recorder>().size(), 2u);
}

TEST_F(ObjectModel, InstantiateCopiesTreeAndPointsInternalReferencesAtTheCopy) {
    auto* tmpl = GameObject::Create("Template");
    auto* tchild = GameObject::Create("Child", tmpl->transform());
    tchild->transform()->SetLocalPosition({1, 2, 3});
    auto* outside = GameObject::Create("Outside");
    auto* link = tmpl->AddComponent<Linker>();
    // The wiring covers both kinds of target: child, peer and callback lead into the template's
    // tree, while outside leads out of it.
    link->child = tchild->transform();
    link->outside = outside;
    auto* peer = tchild->AddComponent<Linker>();
    link->peers.push_back(peer);
    link->onPoke.Add(peer, &Linker::Poke);

    auto* copy = Instantiate(tmpl);
    EXPECT_EQ(copy->name, "Template(Clone)");
    ASSERT_EQ(copy->transform()->childCount(), 1u);
    Transform* copyChild = copy->transform()->GetChild(0);
    auto* copyLink = copy->GetComponent<Linker>();
    // Compared with the copy's own child; a plain copy of the field would still give the
    // template's.
    EXPECT_EQ(copyLink->child.get(), copyChild);
    EXPECT_EQ(copyLink->outside.get(), outside) << "references outside the tree stay";
    ASSERT_EQ(copyLink->peers.size(), 1u);
    EXPECT_EQ(copyLink->peers[0].get(), copyChild->gameObject()->GetComponent<Linker>());
    EXPECT_EQ(copyLink->seenInAwake.get(), copyLink->peers[0].get()) << "Awake sees the remapped wiring";
    EXPECT_EQ(copyChild->localPosition(), Vector3(1, 2, 3));
    // Only the copy's list is invoked, so a callback that was not redirected would count on the
    // template's peer instead.
    copyLink->onPoke.Invoke();
    EXPECT_EQ(copyChild->gameObject()->GetComponent<Linker>()->poked, 1);
    EXPECT_EQ(peer->poked, 0) << "callbacks follow the copy";
}

TEST_F(ObjectModel, InstantiateRemapsReferencesACopyAssignsAsWellAsThoseItConstructs) {
    // A component whose copy assigns its references in the body.
    struct Assigns : MonoBehaviour {
        ENGINE_REFERENCES(MonoBehaviour, child, more)
        Ref<Transform> child;
        std::vector<Ref<Transform>> more;
        Assigns() = default;
        // The references start out null and are assigned afterwards, the vector entries after a
        // resize. No Ref here is copy-constructed, so the remapping cannot depend on that
        // constructor alone.
        Assigns(const Assigns& o) : MonoBehaviour(o) {
            child = o.child;
            more.resize(o.more.size());
            for (size_t i = 0; i < o.more.size(); ++i) more[i] = o.more[i];
        }
    };
    auto* tmpl = GameObject::Create("Template");
    auto* tchild = GameObject::Create("Child", tmpl->transform());
    auto* assigns = tmpl->AddComponent<Assigns>();
    assigns->child = tchild->transform();
    // One entry points at the child and one at the root itself; both belong to the tree and must
    // move to the copy.
    assigns->more = {tchild->transform(), tmpl->transform()};
    auto* copy = Instantiate(tmpl);
    auto* copied = copy->GetComponent<Assigns>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->child.get(), copy->transform()->GetChild(0));
    ASSERT_EQ(copied->more.size(), 2u);
    EXPECT_EQ(copied->more[0].get(), copy->transform()->GetChild(0));
    EXPECT_EQ(copied->more[1].get(), copy->transform());
}

TEST_F(ObjectModel, InstantiateRemapsDeclaredStructsAndOwnedObjectsButNotSharedOnes) {
    struct Slot {
        // A plain struct declares its fields without a base class. Holder's declaration then
        // reaches them through the vector and through the owning pointer.
        ENGINE_FIELD_REFERENCES(target, onHit)
        Ref<Transform> target;
        CallbackList<> onHit;
    };
    struct Holder : MonoBehaviour {
        ENGINE_REFERENCES(MonoBehaviour, slots, owned)
        std::vector<Slot> slots;
        std::unique_ptr<Slot> owned;
        std::shared_ptr<Slot> shared;  // one object for template and copies: never remapped
        int hits = 0;
        void Hit() { ++hits; }
        Holder() = default;
        // Written out because a unique_ptr cannot be copied: the owned Slot is duplicated, or
        // stays null if there is none, while the shared one is only shared again. The counter is
        // not copied, so a clone starts at 0 hits.
        Holder(const Holder& o)
            : MonoBehaviour(o),
              slots(o.slots),
              owned(o.owned ? std::make_unique<Slot>(*o.owned) : nullptr),
              shared(o.shared) {}
    };
    auto* tmpl = GameObject::Create("Template");
    auto* tchild = GameObject::Create("Child", tmpl->transform());
    auto* holder = tmpl->AddComponent<Holder>();
    holder->slots.resize(2);
    holder->slots[0].target = tchild->transform();
    // The target is the component itself, so the copy's callback has to end up on the copied
    // component.
    holder->slots[1].onHit.Add(holder, &Holder::Hit);
    holder->owned = std::make_unique<Slot>();
    holder->owned->target = tmpl->transform();
    holder->shared = std::make_shared<Slot>();
    // Points into the tree on purpose. Template and copy use this same Slot, so redirecting it for
    // the copy would change the template too.
    holder->shared->target = tchild->transform();

    auto* copy = Instantiate(tmpl);
    auto* copied = copy->GetComponent<Holder>();
    EXPECT_EQ(copied->slots[0].target.get(), copy->transform()->GetChild(0));
    copied->slots[1].onHit.Invoke();
    EXPECT_EQ(copied->hits, 1);
    EXPECT_EQ(holder->hits, 0) << "the copy's callback runs on the copy";
    EXPECT_EQ(copied->owned->target.get(), copy->transform());
    EXPECT_EQ(copied->shared->target.get(), tchild->transform()) << "the template's shared object is left alone";
}

TEST_F(ObjectModel, AReferenceCopiedWithoutADeclarationFailsTheInstantiateInDebugBuilds) {
#ifndef ENGINE_CLONE_AUDIT
    GTEST_SKIP() << "the check runs in debug builds (the asan suite)";
#else
    struct Forgets : MonoBehaviour {
        ENGINE_REFERENCES(MonoBehaviour, declared)
        Ref<Transform> declared;
        Ref<Transform> forgotten;
        std::function<Transform*()> lookup;  // a capture is never seen by the declarations
    };
    auto* tmpl = GameObject::Create("Template");
    auto* tchild = GameObject::Create("Child", tmpl->transform());
    auto* outside = GameObject::Create("Outside");
    auto* f = tmpl->AddComponent<Forgets>();
    f->declared = tchild->transform();
    f->forgotten = outside->transform();
    // The same undeclared field passes here and fails below; what decides is whether its target
    // lies inside the tree being copied.
    EXPECT_NO_THROW(Instantiate(tmpl)) << "an undeclared reference out of the tree needs no remap";

    f->forgotten = tchild->transform();
    try {
        Instantiate(tmpl);
        ADD_FAILURE() << "the copy's undeclared reference into the template went unnoticed";
    } catch (const std::logic_error& e) {
        // The message has to name the component type, which tells the reader whose declaration is
        // incomplete.
        EXPECT_NE(std::string(e.what()).find("Forgets"), std::string::npos) << e.what();
    }

    // Assigned from a plain pointer in the copy's body: noticed like a copy.
    struct AssignsFromPointer : MonoBehaviour {
        Ref<Transform> forgotten;
        AssignsFromPointer() = default;
        // Calling get() hands over a plain pointer, so this Ref is set without another Ref as its
        // source. The check has to catch that way in as well.
        AssignsFromPointer(const AssignsFromPointer& o) : MonoBehaviour(o) { forgotten = o.forgotten.get(); }
    };
    auto* other = GameObject::Create("Other");
    GameObject::Create("Child", other->transform());
    other->AddComponent<AssignsFromPointer>()->forgotten = other->transform()->GetChild(0);
    EXPECT_THROW(Instantiate(other), std::logic_error);

    // Cleared so that the captured handle is the only undeclared reference left that can cause the
    // exception.
    f->forgotten = nullptr;
    Ref<Transform> captured = tchild->transform();
    f->lookup = [captured] { return captured.get(); };
    EXPECT_THROW(Instantiate(tmpl), std::logic_error);
#endif
}

TEST_F(ObjectModel, TemplatesInStorageNeverWake) {
    World& w = World::Get();
    // Objects are created in whichever scene is set here. The setting stays until it is changed,
    // so it goes back to the test's scene before Instantiate; the copy then lands there and wakes.
    w.SetCreationScene(w.templateScene());
    auto* tmpl = GameObject::Create("T");
    tmpl->AddComponent<Recorder>();
    w.SetCreationScene(scene);
    Step();
    EXPECT_TRUE(gEvents.empty());
    // Searching the world skips the template scene, although the Recorder exists.
    EXPECT_EQ(w.FindObjectOfType<Recorder>(), nullptr);
    Instantiate(tmpl);
    EXPECT_EQ(gEvents, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
}

TEST_F(ObjectModel, ComponentSearchFollowsHierarchyOrder) {
    auto* root = GameObject::Create("root");
    auto* a = GameObject::Create("a", root->transform());
    auto* b = GameObject::Create("b", root->transform());
    auto* a1 = GameObject::Create("a1", a->transform());
    auto* ra1 = a1->AddComponent<Recorder>();
    auto* rb = b->AddComponent<Recorder>();
    // The order is depth first: a1 lies deeper than b but belongs to the earlier branch, so its
    // Recorder comes first.
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), ra1);
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>(), (std::vector<Recorder*>{ra1, rb}));
    b->SetActive(false);
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>().size(), 1u);
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>(true).size(), 2u);
    // The search upwards starts at the object itself, so its own component is found before any
    // parent's.
    EXPECT_EQ(a1->GetComponentInParent<Recorder>(), ra1);
    EXPECT_EQ(World::Get().FindByName("b"), nullptr) << "inactive objects are found only when asked";
    EXPECT_EQ(World::Get().FindByName("b", true), b);
}

// A cache of a subtree's components is good while the subtree's structure version stands: every
// change below an object moves it, and a change elsewhere leaves it.
TEST_F(ObjectModel, StructureVersionMovesOnEveryChangeBelowAnObjectAndOnlyThen) {
    auto* root = GameObject::Create("root");
    auto* a = GameObject::Create("a", root->transform());
    auto* b = GameObject::Create("b", root->transform());
    auto* a1 = GameObject::Create("a1", a->transform());
    auto* other = GameObject::Create("other");
    // The cases run in order and build on each other. The second destroys the Recorder the first
    // attached; a2 gives a1 a sibling to move past; then a1 goes under b. The last case therefore
    // destroys it there, which changes b and root but leaves a alone.
    struct Case {
        const char* what;
        std::function<void()> change;
        bool movesA;  // root moves for every one of them
    } cases[] = {
        {"a component attached deep below", [&] { a1->AddComponent<Recorder>(); }, true},
        {"a component destroyed",
         [&] {
             // The version is read right after the change returns, and destruction waits for the
             // end of the frame, so the Step belongs to the change.
             Object::Destroy(a1->GetComponent<Recorder>());
             Step(1);
         },
         true},
        {"a child attached", [&] { GameObject::Create("a2", a->transform()); }, true},
        {"a child moved among its siblings", [&] { a1->transform()->SetAsLastSibling(); }, true},
        {"a child taken elsewhere", [&] { a1->transform()->SetParent(b->transform()); }, true},
        {"an object destroyed",
         [&] {
             Object::Destroy(b->transform()->GetChild(0)->gameObject());
             Step(1);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::uint64_t rootBefore = root->transform()->structureVersion();
        const std::uint64_t aBefore = a->transform()->structureVersion();
        // The control: this object lies outside the tree, so its version must stand still in every
        // case.
        const std::uint64_t otherBefore = other->transform()->structureVersion();
        c.change();
        EXPECT_NE(root->transform()->structureVersion(), rootBefore);
        // Compares two booleans, whether the version of a moved and whether it should have.
        EXPECT_EQ(a->transform()->structureVersion() != aBefore, c.movesA);
        EXPECT_EQ(other->transform()->structureVersion(), otherBefore);
    }
    // Moving, turning and switching off are no change of structure.
    const std::uint64_t before = root->transform()->structureVersion();
    a->transform()->SetLocalPosition({1, 2, 3});
    a->SetActive(false);
    EXPECT_EQ(root->transform()->structureVersion(), before);
}

TEST_F(ObjectModel, TransformKeepsWorldPlacementWhenReparented) {
    auto* p = GameObject::Create("p");
    p->transform()->SetPosition({10, 0, 0});
    p->transform()->SetEulerAngles({0, 90, 0});
    p->transform()->SetLocalScale({2, 2, 2});
    auto* c = GameObject::Create("c");
    c->transform()->SetPosition({10, 0, 5});
    // The true keeps the world placement, so the local values must make up for the parent: with a
    // parent scale of 2, a world scale of 1 means a local scale of 0.5.
    c->transform()->SetParent(p->transform(), true);
    Vector3 wp = c->transform()->position();
    EXPECT_NEAR(wp.x, 10, 1e-4);
    EXPECT_NEAR(wp.z, 5, 1e-4);
    EXPECT_NEAR(c->transform()->lossyScale().x, 1, 1e-4);
    p->transform()->SetPosition({0, 0, 0});
    // The parent moved by -10 along x, which takes the child from x 10 to 0.
    EXPECT_NEAR(c->transform()->position().x, 0, 1e-4) << "children follow their parent";
}

TEST_F(ObjectModel, EulerAnglesReadBackInZeroTo360) {
    struct Case {
        Vector3 in, out;
    };
    // Each input is turned into a rotation and read back, so full turns vanish and negatives wrap:
    // -90 + 360 = 270, 450 - 360 = 90 and -10 + 360 = 350. The second row is in range already and
    // must come back unchanged.
    for (Case k : {Case{{0, -90, 0}, {0, 270, 0}}, Case{{30, 45, 10}, {30, 45, 10}}, Case{{0, 450, 0}, {0, 90, 0}},
                   Case{{-10, 0, 0}, {350, 0, 0}}}) {
        Vector3 e = math::ToEuler(math::Euler(k.in));
        EXPECT_NEAR(e.x, k.out.x, 1e-3);
        EXPECT_NEAR(e.y, k.out.y, 1e-3);
        EXPECT_NEAR(e.z, k.out.z, 1e-3);
    }
}

TEST_F(ObjectModel, AnExceptionInUpdateIsLoggedAndTheFrameGoesOn) {
    // The logged text names the object and the callback that threw. The component appears as
    // MonoBehaviour, not as Thrower.
    testing_support::ExpectLogged expected(testing_support::ExpectLogged::kExceptions,
                                           "Reference not set to an object (in MonoBehaviour on 't'.Update)");
    auto* t = GameObject::Create("t")->AddComponent<Thrower>();
    // Shares its frames with the Thrower, so its recorded updates show that one failing component
    // does not stop the others.
    auto* r = GameObject::Create("r")->AddComponent<Recorder>();
    (void)r;
    Debug::ClearHistory();
    Step(2);
    // Two frames and two calls: a component that throws is not switched off.
    EXPECT_EQ(t->updates, 2);
    EXPECT_EQ(expected.count(), 2) << "one line a frame";
    EXPECT_NE(std::count(gEvents.begin(), gEvents.end(), "r.Update"), 0);
}

// The engine keeps the frame going past a throwing callback, so the test main makes such an
// exception fail the test that did not say it expects one.
TEST_F(ObjectModel, AnUnexpectedCallbackExceptionFailsTheTest) {
    GameObject::Create("t")->AddComponent<Thrower>();
    // The macro catches the failure raised inside it, and passes only if there is exactly one
    // nonfatal failure and it contains this text.
    EXPECT_NONFATAL_FAILURE(Step(1), "an exception was logged that the test did not expect");
    {
        testing_support::ExpectLogged expected(testing_support::ExpectLogged::kExceptions,
                                               "Reference not set to an object (in MonoBehaviour on 't'.Update)");
        Step(1);
        EXPECT_EQ(expected.count(), 1);
    }
    // The expectation ends with its scope.
    EXPECT_NONFATAL_FAILURE(Step(1), "did not expect");
}

// An error line fails its test like an exception does, unless an expectation of that kind fits its text.
TEST_F(ObjectModel, AnUnexpectedErrorFailsTheTest) {
    using testing_support::ExpectLogged;
    const char* const line = "level 3 has no track";
    EXPECT_NONFATAL_FAILURE(Debug::LogError(line), "an error was logged that the test did not expect");
    {
        // Each expectation misses the line in one way: the right kind with other text, the right
        // text with another kind, and the right kind with a pattern the line does not fit. A near
        // miss must not excuse the error.
        ExpectLogged otherText(ExpectLogged::kErrors, "no enemy");
        ExpectLogged otherKind(ExpectLogged::kExceptions, "no track");
        ExpectLogged otherPattern(ExpectLogged::kErrors, ExpectLogged::Pattern("^level [0-9]+ is empty$"));
        EXPECT_NONFATAL_FAILURE(Debug::LogError(line), "did not expect");
        Debug::LogWarning(line);  // warnings are no errors
        // Fits only the pattern, as the counts below confirm, and so raises no failure.
        Debug::LogError("level 12 is empty");
        EXPECT_EQ(otherPattern.count(), 1);
        EXPECT_EQ(otherText.count() + otherKind.count(), 0);
    }
    // A plain text needs to occur only somewhere in the line, and the first match does not use it
    // up: the same error twice counts 2.
    ExpectLogged byText(ExpectLogged::kErrors, "has no track");
    Debug::LogError(line);
    Debug::LogError(line);
    EXPECT_EQ(byText.count(), 2);
}

TEST_F(ObjectModel, KeptAliveObjectsSurviveUnloadOfTheirScene) {
    auto* keep = GameObject::Create("keep");
    auto* gone = GameObject::Create("gone");
    World::Get().DontDestroyOnLoad(keep);
    Ref<GameObject> k = keep, g = gone;
    // No Step follows, so the handles show that unloading destroys the scene's objects before it
    // returns.
    World::Get().UnloadScene(scene);
    EXPECT_TRUE(k);
    EXPECT_FALSE(g);
}

TEST(CallbackIdentity, SameTargetAndMethodIsOneEntry) {
    struct Target {
        int a = 0, b = 0;
        void A() { ++a; }
        void B() { ++b; }
    } t;
    CallbackList<> list;
    list.Add(&t, &Target::A);
    // Adding the same target and method again changes nothing. If it made a second entry, the
    // first Invoke would leave a at 2.
    list.Add(&t, &Target::A);
    list.Add(&t, &Target::B);
    list.Invoke();
    EXPECT_EQ(t.a, 1);
    EXPECT_EQ(t.b, 1);
    list.Remove(Callback<>(&t, &Target::A));  // a fresh callback removes the earlier one
    list.Invoke();
    EXPECT_EQ(t.a, 1);
    EXPECT_EQ(t.b, 2);
}

// A released template is gone after the frame (its copies stay) and built afresh on next use.
TEST_F(ObjectModel, AReleasedTemplateIsDestroyedAndBuiltAgainOnNextUse) {
    // Static because the registered builder can outlive this test body, so it must not refer to a
    // local. Reset by hand because a repeated run in the same process would keep the old count.
    static int builds = 0;
    builds = 0;
    Templates::Register("Released", [] {
        ++builds;
        auto* g = GameObject::Create("Root");
        GameObject::Create("Child", g->transform());
        return g;
    });
    Ref<GameObject> first = Templates::Get("Released");
    Ref<GameObject> copy = Instantiate(first.get());
    Templates::Release("Released");
    // The first release has not taken effect yet, as its destruction waits for the Step below. An
    // unknown name is ignored in the same way.
    Templates::Release("Released");  // twice is harmless
    Templates::Release("NoSuchTemplate");
    Step();
    EXPECT_EQ(first.get(), nullptr);
    ASSERT_NE(copy.get(), nullptr);
    EXPECT_EQ(copy->transform()->childCount(), 1u);
    GameObject* second = Templates::Get("Released");
    // One build for the first Get and one after the release; Instantiate copies the built template
    // and adds none.
    EXPECT_EQ(builds, 2);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->transform()->childCount(), 1u);
}

// A sweep lets go of the models nobody asked for since the previous one; kept templates, and
// models asked for this round, stay built.
TEST_F(ObjectModel, ASweepReleasesOnlyTheModelsNotAskedForSinceThePreviousOne) {
    static int builds = 0;
    builds = 0;
    auto model = [] {
        ++builds;
        return GameObject::Create("Model");
    };
    // Residency decides who can be swept: the first two are registered as releasable, while the
    // third takes the default and stays.
    Templates::Register("Sweep/Equipped", model, Templates::Residency::ReleasedWhenUnused);
    Templates::Register("Sweep/ShownOnce", model, Templates::Residency::ReleasedWhenUnused);
    Templates::Register("Sweep/Effect", model);  // referenced by other trees: kept once built
    Templates::Get("Sweep/Equipped");
    Templates::Get("Sweep/ShownOnce");
    Ref<GameObject> effect = Templates::Get("Sweep/Effect");
    // Each sweep ends a round: it spares what was asked for since the last one and starts the
    // count afresh, so these requests do not protect anything in the next round.
    Templates::ReleaseUnused();  // all three were asked for this round
    Step();
    EXPECT_TRUE(Templates::IsBuilt("Sweep/Equipped"));
    EXPECT_TRUE(Templates::IsBuilt("Sweep/ShownOnce"));
    Ref<GameObject> equipped = Templates::TryGet("Sweep/Equipped");  // asked for again (a new attempt)
    // TryGet counts as asking too, which carries ShownOnce through the second sweep.
    Ref<GameObject> shownOnce = Templates::TryGet("Sweep/ShownOnce");
    Templates::Get("Sweep/Equipped");
    Templates::ReleaseUnused();
    Step();
    // ShownOnce was asked for after the first sweep too (TryGet above): a third sweep takes it.
    EXPECT_TRUE(Templates::IsBuilt("Sweep/ShownOnce"));
    // Only Equipped is asked for in this round. The IsBuilt check on ShownOnce just above does not
    // count as a request, so the third sweep lets it go.
    Templates::Get("Sweep/Equipped");
    Templates::ReleaseUnused();
    Step();
    EXPECT_EQ(shownOnce.get(), nullptr) << "not asked for during the last round";
    EXPECT_FALSE(Templates::IsBuilt("Sweep/ShownOnce"));
    EXPECT_NE(equipped.get(), nullptr) << "asked for every round";
    EXPECT_NE(effect.get(), nullptr) << "a kept template is never swept";
    // One build for each of the three templates; a rebuild of Equipped in between would make it 4.
    EXPECT_EQ(builds, 3);
    ASSERT_NE(Templates::Get("Sweep/ShownOnce"), nullptr);
    EXPECT_EQ(builds, 4) << "built again when next asked for";
}
