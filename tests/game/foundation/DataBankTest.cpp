/*
 * Checks the shared value store, the events, the service slots and the listener components built
 * on them. Assets and accessors with the same name work on one stored value, and a change is
 * passed to the subscribers registered under that name. Subscribers here write what they receive
 * into vectors, so one comparison proves the values, their order and the number of calls. Names
 * come from Key, which keeps state left in the process-wide stores by one test out of the next.
 */
#include <gtest/gtest.h>

#include "game/foundation/DataAccessor.h"
#include "game/foundation/DataBankAssets.h"
#include "game/foundation/DataListeners.h"
#include "platform/loop/MonoBehaviour.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

using namespace game;
using engine::Callback;

namespace {
struct Counter {
    std::vector<int> seen;
    void OnInt(int v) { seen.push_back(v); }
    // The negated value shows which of the two methods was called, although both write to one
    // list.
    void Other(int v) { seen.push_back(-v); }
};

// Each test uses its own keys: the stores live for the whole process.
std::string Key(const char* base) {
    // The counter grows with each call, so the same base gives "value#1" and later "value#2".
    static int n = 0;
    return std::string(base) + "#" + std::to_string(++n);
}

std::unique_ptr<IntScriptableData> MakeInt(const std::string& name, int authored) {
    auto a = std::make_unique<IntScriptableData>();
    a->name = name;
    a->m_editorValue = authored;
    // Enable puts the authored value into the store under the asset's name, so both fields are
    // filled in first.
    a->Enable();
    return a;
}
}  // namespace

TEST(DataBank, EqualValueNotifiesNobodyAndAChangeNotifiesOnce) {
    auto a = MakeInt(Key("value"), 5);
    Counter c;
    a->AddOnValueChange(&c, &Counter::OnInt);
    a->SetValue(5);
    EXPECT_TRUE(c.seen.empty());
    a->SetValue(6);
    EXPECT_EQ(c.seen, (std::vector<int>{6}));
}

TEST(DataBank, FirstSetOfANewKeyNotifiesEarlySubscribers) {
    std::string k = Key("fresh");
    Counter c;
    DataProvider<int>::RegisterOnValueChange(k, Callback<int>(&c, &Counter::OnInt));
    // Subscribing alone does not create an entry: reading still throws, and TryGetValue reports
    // false.
    EXPECT_THROW(DataProvider<int>::GetValue(k), MissingEntryError);
    int v = 42;
    EXPECT_FALSE(DataProvider<int>::TryGetValue(k, v));
    EXPECT_EQ(v, 42) << "TryGetValue leaves the argument alone";
    // Zero is also what a default int holds. The notification shows that a missing entry differs
    // from one that equals the default.
    DataProvider<int>::SetValue(k, 0);
    EXPECT_EQ(c.seen, (std::vector<int>{0}));
}

TEST(DataBank, AssetsAndAccessorsWithOneNameShareOneValue) {
    std::string k = Key("shared");
    auto a = MakeInt(k, 3);
    // The second asset joins the existing entry, so a write through either asset or the accessor
    // is seen by all three.
    auto b = MakeInt(k, 3);
    IntDataAccessor acc(k);
    b->SetValue(9);
    EXPECT_EQ(a->Value(), 9);
    EXPECT_EQ(acc.Value(), 9);
    acc.SetValue(11);
    EXPECT_EQ(a->Value(), 11);
    EXPECT_EQ(a->ToString(), "11");
}

TEST(DataBank, SubscribersAreASetByTargetAndMethod) {
    auto a = MakeInt(Key("set"), 0);
    Counter c;
    a->AddOnValueChange(&c, &Counter::OnInt);
    a->AddOnValueChange(&c, &Counter::OnInt);
    a->AddOnValueChange(&c, &Counter::Other);
    a->SetValue(1);
    // Three registrations leave two subscribers, because the repeated pair of target and method
    // counts once. The first change records 1 and -1; after the removal the second adds only -2,
    // making three entries.
    EXPECT_EQ(c.seen.size(), 2u);
    a->RemoveOnValueChange(Callback<int>(&c, &Counter::OnInt));  // a fresh callback removes it
    a->SetValue(2);
    EXPECT_EQ(c.seen.back(), -2);
    EXPECT_EQ(c.seen.size(), 3u);
}

TEST(DataBank, ACallbackRemovingItselfIsCalledInTheCurrentPassOnly) {
    std::string k = Key("self");
    struct SelfRemover {
        std::string key;
        int calls = 0;
        void On(int) {
            ++calls;
            // The callback is rebuilt from the same target and method, and that equality is enough
            // to find the registered one.
            DataProvider<int>::UnregisterOnValueChange(key, Callback<int>(this, &SelfRemover::On));
        }
    } r{k};
    Counter later;
    DataProvider<int>::RegisterOnValueChange(k, Callback<int>(&r, &SelfRemover::On));
    DataProvider<int>::RegisterOnValueChange(k, Callback<int>(&later, &Counter::OnInt));
    DataProvider<int>::SetValue(k, 1);
    DataProvider<int>::SetValue(k, 2);
    EXPECT_EQ(r.calls, 1);
    // The subscriber after the one that removes itself still gets the first value, so a removal
    // during a pass must not skip its neighbour.
    EXPECT_EQ(later.seen, (std::vector<int>{1, 2}));
}

TEST(DataBank, AFailingSubscriberStopsThePassAndReachesTheCaller) {
    std::string k = Key("fail");
    struct Thrower {
        void On(int) { throw std::runtime_error("subscriber failed"); }
    } t;
    Counter c;
    // The thrower is registered first, and subscribers are called in that order, so an empty list
    // for the second one proves that the pass stopped.
    DataProvider<int>::RegisterOnValueChange(k, Callback<int>(&t, &Thrower::On));
    DataProvider<int>::RegisterOnValueChange(k, Callback<int>(&c, &Counter::OnInt));
    EXPECT_THROW(DataProvider<int>::SetValue(k, 3), std::runtime_error);
    EXPECT_TRUE(c.seen.empty());
    EXPECT_EQ(DataProvider<int>::GetValue(k), 3) << "the value was stored before the notification";
}

TEST(DataBank, RawChannelMirrorsTypedChangesInsideTheTypedPass) {
    std::string k = Key("raw");
    auto a = MakeInt(k, 1);
    std::vector<std::string> raw;
    struct RawSink {
        std::vector<std::string>* out;
        void On(Boxed b) { out->push_back(b.ToString()); }
    } sink{&raw};
    // The raw subscriber gets the int boxed and sees it as text. It has already run when SetValue
    // returns.
    a->AddOnRawValueChange(Callback<Boxed>(&sink, &RawSink::On));
    a->SetValue(7);
    EXPECT_EQ(raw, (std::vector<std::string>{"7"}));
}

TEST(DataBank, PayloadEventsCallTypedThenRawSubscribers) {
    BoolScriptableEvent e;
    e.name = Key("event");
    e.m_eventValue = true;
    std::vector<std::string> order;
    struct Sink {
        std::vector<std::string>* order;
        void Typed(bool v) { order->push_back(v ? "typed:true" : "typed:false"); }
        void Raw(Boxed b) { order->push_back("raw:" + b.ToString()); }
    } s{&order};
    e.AddOnInvoked(&s, &Sink::Typed);
    e.AddOnRawInvoked(Callback<Boxed>(&s, &Sink::Raw));
    // Without an argument the event sends its own m_eventValue, here true. The capital T in the
    // raw entry comes from Boxed's text form, while the typed text is written by the sink.
    e.Invoke();
    EventAccessor<bool> acc(e.name);
    acc.Invoke(false);  // accessors raise the typed subscribers only
    acc.Invoke();       // and do nothing without a payload
    EXPECT_EQ(order, (std::vector<std::string>{"typed:true", "raw:True", "typed:false"}));
}

TEST(DataBank, ServiceSlotIsEmptyUntilSet) {
    // The interface is local to this test, so its slot is a separate template instance that no
    // other test can have filled.
    struct IThing : IService {
        virtual int Answer() = 0;
    };
    struct Thing : IThing {
        int Answer() override { return 42; }
    } thing;
    IThing* out = nullptr;
    EXPECT_FALSE(ServiceProvider<IThing>::TryGetValue(out));
    ServiceProvider<IThing>::Set(&thing);
    ASSERT_TRUE(ServiceProvider<IThing>::TryGetValue(out));
    EXPECT_EQ(out->Answer(), 42);
}

// A handle to a service that died reads as null, also when the next service is made where the
// old one lay (the slot's generation tells them apart, not the address).
class Services : public testing_support::EngineFixture {};

struct IGreeter : IService {
    virtual int Answer() = 0;
};
class Greeter : public engine::MonoBehaviour, public IGreeter {
public:
    ENGINE_TYPE_NAME(Greeter)
    int answer = 1;
    int Answer() override { return answer; }
    // Registering in Awake means the slot is filled by the time AddComponent returns on an active
    // object; the test reads it without a Step in between.
    void Awake() override { ServiceProvider<IGreeter>::Set(this); }
};

TEST_F(Services, AHandleDiesWithItsServiceWhereverTheNextOneLives) {
    auto* first = engine::GameObject::Create("First")->AddComponent<Greeter>();
    ServiceHandle<IGreeter> held = ServiceProvider<IGreeter>::Value();
    ASSERT_TRUE(held);
    EXPECT_EQ(held->Answer(), 1);
    // Setting the current service again must not start a new generation, or the handles given out
    // so far would die for no reason.
    ServiceProvider<IGreeter>::Set(first);
    EXPECT_TRUE(held) << "setting the same service again keeps its handles";
    engine::Object::Destroy(first->gameObject());
    // Destruction takes effect during the frame, so the handle is checked after this step.
    Step();
    EXPECT_FALSE(held);
    // Objects of one size tend to reuse the freed memory: the address may well be the same.
    auto* second = engine::GameObject::Create("Second")->AddComponent<Greeter>();
    second->answer = 2;
    EXPECT_FALSE(held) << "a handle to the first service never reaches the second";
    ServiceHandle<IGreeter> fresh = ServiceProvider<IGreeter>::Value();
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->Answer(), 2);
    engine::Engine::Get().ResetProcess();
    EXPECT_FALSE(fresh) << "a fresh process holds no service";
}

class DataListeners : public testing_support::EngineFixture {
protected:
    // Data assets outlive the scene, as in the game.
    std::unique_ptr<BoolScriptableData> asset = std::make_unique<BoolScriptableData>();
};

TEST_F(DataListeners, AListenerHearsOnlyLaterChangesWhileEnabled) {
    asset->name = Key("flag");
    asset->Enable();
    asset->SetValue(true);
    auto* l = engine::GameObject::Create("l")->AddComponent<BoolScriptableDataListener>();
    // The component is enabled as soon as it is added. It is switched off so that the asset and
    // both handlers are in place before it subscribes.
    l->SetEnabled(false);
    l->m_data = asset.get();
    std::vector<std::string> heard;
    l->OnTrue.AddListener([&] { heard.push_back("true"); });
    l->OnFalse.AddListener([&] { heard.push_back("false"); });
    l->SetEnabled(true);
    EXPECT_TRUE(heard.empty()) << "enabling does not replay the current value";
    asset->SetValue(false);
    l->SetEnabled(false);
    asset->SetValue(true);
    // Three changes give one entry: true came before the listener was enabled, false while it was,
    // and the last true after it was disabled.
    EXPECT_EQ(heard, (std::vector<std::string>{"false"}));
}

TEST(DataBankAssetsTest, LoadsAuthoredValuesFromJson) {
    RegisterDataBankAssetTypes();
    auto& reg = engine::AssetRegistry::Get();
    testing_support::TempDir dir;
    std::string k = Key("Authored");
    // The raw strings are closed and reopened around k, so the file holds this run's unique key,
    // once as it is and once with "Evt" added.
    engine::FileSystem::WriteText(dir.File("values.json"), R"({"assets": [{"name": ")" + k +
                                                               R"(", "type": "IntScriptableData", "value": 12},
                                                 {"name": ")" + k +
                                                               R"(Evt", "type": "ScriptableEvent"}]})");
    reg.LoadDirectory(dir.Indexed());
    // Loading only creates the assets; this call publishes their values, after which the provider
    // returns 12.
    EnableAllDataBankAssets();
    EXPECT_EQ(DataProvider<int>::GetValue(k), 12);
    EXPECT_NE(reg.TryFind<ScriptableEvent<>>(k + "Evt"), nullptr);
}
