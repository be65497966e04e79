/*
 * Builds animation clips and animator controllers from JSON. The registered loaders wrap the
 * document in a Reader, which fetches typed values and carries the path of the current object, so
 * a bad value is reported at its exact place. LoadClip reads curves before the length, whose
 * default comes from the keys. LoadController reads parameters, then each layer with its states
 * before its transitions, and lets Resolve check the result. The code counts on ctx.Fail not
 * returning: the lines after a failed check assume the value is good.
 */
#include "platform/anim/AnimationAssets.h"

#include <regex>

#include "platform/anim/AnimatorController.h"
#include "platform/core/AssetLoadContext.h"

namespace engine {
namespace {
using nlohmann::json;

// Field access with the path inside the asset in every message ("layers[0].states[2].clip").
struct Reader {
    // Held by reference, like j and registry, so a Reader must not outlive the load call.
    const AssetLoadContext& ctx;
    const json& j;
    std::string path;
    AssetRegistry& registry;

    std::string At(std::string_view field) const {
        return path.empty() ? std::string(field) : path + "." + std::string(field);
    }
    // An explicit null counts as absent, so "clip": null behaves like leaving the field out.
    bool Has(std::string_view field) const {
        return j.contains(std::string(field)) && !j.at(std::string(field)).is_null();
    }
    const json& Field(std::string_view field) const {
        if (!j.contains(std::string(field))) ctx.Fail(At(field), "a value, but the field is missing");
        return j.at(std::string(field));
    }
    template <class T>
    T Get(std::string_view field) const {
        return ctx.Convert<T>(Field(field), At(field));
    }
    // The fallback covers only an absent or null field; a value that is present must still convert
    // to T.
    template <class T>
    T Get(std::string_view field, const T& fallback) const {
        return Has(field) ? Get<T>(field) : fallback;
    }
    const json& List(std::string_view field) const {
        // Static because the list is returned by reference; an absent list reads as empty.
        static const json empty = json::array();
        if (!Has(field)) return empty;
        const json& l = Field(field);
        if (!l.is_array()) ctx.Fail(At(field), "a list");
        return l;
    }
    // i must be within the list. From "layers[0]", item 2 of "states" gets the path
    // "layers[0].states[2]".
    Reader Item(std::string_view field, size_t i) const {
        const json& e = Field(field)[i];
        std::string p = At(field) + "[" + std::to_string(i) + "]";
        if (!e.is_object()) ctx.Fail(p, "an object");
        return Reader{ctx, e, p, registry};
    }
    // Tells an unknown name from an asset of the wrong type, so each case gets its own message.
    template <class T>
    T* Asset(std::string_view field) const {
        std::string ref = Get<std::string>(field);
        AssetRegistry& reg = registry;
        if (!reg.Contains(ref)) ctx.Fail(At(field), "an existing asset, but '" + ref + "' does not exist");
        T* t = dynamic_cast<T*>(reg.FindAny(ref));
        if (!t) ctx.Fail(At(field), "an asset of another type than '" + ref + "'");
        return t;
    }
};

CurveProperty ParseProperty(const Reader& r) {
    std::string p = r.Get<std::string>("property");
    if (p == "position") return CurveProperty::LocalPosition;
    if (p == "rotation") return CurveProperty::LocalEulerAngles;
    if (p == "scale") return CurveProperty::LocalScale;
    r.ctx.Fail(r.At("property"), "\"position\", \"rotation\" or \"scale\"");
}

void ReadCurve(const Reader& r, AnimationClip& clip) {
    CurveProperty property = ParseProperty(r);
    std::string interp = r.Get<std::string>("interpolation", "smooth");
    if (interp != "smooth" && interp != "linear") r.ctx.Fail(r.At("interpolation"), "\"smooth\" or \"linear\"");
    // The reference points into clip.curves and holds only until the next AddCurve.
    TransformCurve& curve = clip.AddCurve(r.Get<std::string>("path", ""), property,
                                          interp == "linear" ? CurveInterpolation::Linear : CurveInterpolation::Smooth);
    const json& keys = r.List("keys");
    // LoadClip calls keys.back() on every curve, so an empty list must stop here.
    if (keys.empty()) r.ctx.Fail(r.At("keys"), "at least one key");
    for (size_t i = 0; i < keys.size(); ++i) {
        std::string at = r.At("keys") + "[" + std::to_string(i) + "]";
        const json& k = keys[i];
        if (!k.is_array() || k.size() != 2 || !k[0].is_number()) r.ctx.Fail(at, "[time, value]");
        // The bare-number form applies to scale curves; other values go through the Vector3
        // conversion.
        Vector3 v = (k[1].is_number() && property == CurveProperty::LocalScale) ? Vector3(k[1].get<float>())
                                                                                : r.ctx.Convert<Vector3>(k[1], at);
        curve.AddKey(k[0].get<float>(), v);
    }
}

std::unique_ptr<Asset> LoadClip(const AssetLoadContext& ctx, AssetRegistry& registry) {
    auto clip = std::make_unique<AnimationClip>();
    Reader r{ctx, ctx.json(), "", registry};
    const json& curves = r.List("curves");
    for (size_t i = 0; i < curves.size(); ++i) ReadCurve(r.Item("curves", i), *clip);
    float lastKey = 0;
    // Keys are sorted, so back() is the latest: curves ending at 0.4 and 0.6 give a default length
    // of 0.6, and a clip with no key after 0 gets 1 second.
    for (const auto& c : clip->curves) lastKey = std::max(lastKey, c.keys.back().time);
    clip->length = r.Get<float>("length", lastKey > 0 ? lastKey : 1.f);
    // Normalised time is seconds divided by length, so zero or less cannot be used.
    if (clip->length <= 0) ctx.Fail("length", "a positive number of seconds");
    clip->loop = r.Get<bool>("loop", false);
    const json& events = r.List("events");
    for (size_t i = 0; i < events.size(); ++i) {
        Reader e = r.Item("events", i);
        float t = e.Get<float>("time");
        if (t < 0 || t > 1) ctx.Fail(e.At("time"), "a normalised time from 0 to 1");
        // The parameters are set at once because the next AddEvent may move the events and leave
        // ev dangling.
        AnimationEvent& ev = clip->AddEvent(t, e.Get<std::string>("function"));
        ev.floatParameter = e.Get<float>("float", 0.f);
        ev.intParameter = e.Get<int>("int", 0);
        ev.stringParameter = e.Get<std::string>("string", "");
    }
    return clip;
}

// Takes a bare type name or an object with "type" and an optional "default". nlohmann::json keeps
// object keys sorted, so parameters are added in name order, not file order.
void ReadParameters(const Reader& r, AnimatorController& c) {
    if (!r.Has("parameters")) return;
    const json& params = r.Field("parameters");
    if (!params.is_object()) r.ctx.Fail("parameters", "an object of parameter names");
    for (auto it = params.begin(); it != params.end(); ++it) {
        std::string at = "parameters." + it.key();
        const json* typeJson = &it.value();
        // Null here lets the bare form share the is_null tests below, which pick 0 or false.
        json none;
        const json* def = &none;
        if (it.value().is_object()) {
            if (!it.value().contains("type")) r.ctx.Fail(at + ".type", "a parameter type");
            typeJson = &it.value().at("type");
            if (it.value().contains("default")) def = &it.value().at("default");
        }
        std::string type = r.ctx.Convert<std::string>(*typeJson, at);
        if (type == "float")
            c.AddFloat(it.key(), def->is_null() ? 0.f : r.ctx.Convert<float>(*def, at + ".default"));
        else if (type == "int")
            c.AddInt(it.key(), def->is_null() ? 0 : r.ctx.Convert<int>(*def, at + ".default"));
        else if (type == "bool")
            c.AddBool(it.key(), def->is_null() ? false : r.ctx.Convert<bool>(*def, at + ".default"));
        else if (type == "trigger")
            c.AddTrigger(it.key());
        else
            r.ctx.Fail(at, "\"float\", \"int\", \"bool\" or \"trigger\"");
    }
}

void ReadCondition(const Reader& r, const std::string& at, const std::string& text, AnimatorStateTransition& t) {
    // The groups are the "!", the name, the operator and the number: "Hp < 0.05" gives "", "Hp",
    // "<" and "0.05". The name is matched lazily, so spaces before the operator stay out of it.
    // "Hp >= 1" does not match.
    static const std::regex form(R"(^\s*(!?)\s*([^<>=!\s][^<>=!]*?)\s*(?:(>|<|==|!=)\s*(-?[0-9]*\.?[0-9]+)\s*)?$)");
    std::smatch m;
    // The pattern alone would accept "!Hp > 1"; negation is allowed only without a comparison.
    if (!std::regex_match(text, m, form) || (m[1].length() && m[3].length()))
        r.ctx.Fail(at, "a condition: \"Name\", \"!Name\", \"Name > 1\", \"Name < 1\", \"Name == 1\" or \"Name != 1\"");
    std::string name = m[2];
    if (!m[3].length()) {
        t.When(m[1].length() ? AnimatorConditionMode::IfNot : AnimatorConditionMode::If, name);
        return;
    }
    std::string op = m[3];
    AnimatorConditionMode mode = op == ">"    ? AnimatorConditionMode::Greater
                                 : op == "<"  ? AnimatorConditionMode::Less
                                 : op == "==" ? AnimatorConditionMode::Equals
                                              : AnimatorConditionMode::NotEqual;
    t.When(mode, name, std::stof(m[4]));
}

void ReadLayer(const Reader& r, AnimatorController& c, std::string name) {
    AnimatorControllerLayer& layer = c.AddLayer(std::move(name), r.Get<float>("weight", 1.f));
    layer.defaultState = r.Get<std::string>("default", "");
    const json& states = r.List("states");
    // r is either an entry of "layers" or the whole document, so a document with neither "layers"
    // nor "states" fails here.
    if (states.empty()) r.ctx.Fail(r.At("states"), "at least one state");
    for (size_t i = 0; i < states.size(); ++i) {
        Reader s = r.Item("states", i);
        // A state may have no clip, but a name that is given must exist.
        AnimationClip* clip = s.Has("clip") ? s.Asset<AnimationClip>("clip") : nullptr;
        AnimatorState& state = layer.AddState(s.Get<std::string>("name"), clip, s.Get<float>("speed", 1.f));
        state.speedParameter = s.Get<std::string>("speedParameter", "");
        // Without "loop" the state keeps the value it had after AddState.
        state.loop = s.Get<bool>("loop", state.loop);
    }
    const json& transitions = r.List("transitions");
    for (size_t i = 0; i < transitions.size(); ++i) {
        Reader tr = r.Item("transitions", i);
        std::string from = tr.Get<std::string>("from");
        std::string to = tr.Get<std::string>("to");
        if (layer.FindState(to) < 0) r.ctx.Fail(tr.At("to"), "the name of a state of this layer, not '" + to + "'");
        // "Any State" is reserved: as a source it means the any-state transition, even if a state
        // has that name.
        if (from != "Any State" && layer.FindState(from) < 0)
            r.ctx.Fail(tr.At("from"), "\"Any State\" or the name of a state of this layer, not '" + from + "'");
        AnimatorStateTransition& t =
            from == "Any State" ? layer.AddAnyStateTransition(to) : layer.AddTransition(from, to);
        if (tr.Has("exitTime")) t.SetExitTime(tr.Get<float>("exitTime"));
        t.SetDuration(tr.Get<float>("duration", 0.f));
        t.SetOffset(tr.Get<float>("offset", 0.f));
        t.canTransitionToSelf = tr.Get<bool>("canTransitionToSelf", true);
        const json& when = tr.List("when");
        for (size_t k = 0; k < when.size(); ++k) {
            std::string at = tr.At("when") + "[" + std::to_string(k) + "]";
            // Each text in "when" is read as one condition, and its path names the entry, such as
            // "transitions[1].when[0]".
            ReadCondition(r, at, r.ctx.Convert<std::string>(when[k], at), t);
        }
    }
}

std::unique_ptr<Asset> LoadController(const AssetLoadContext& ctx, AssetRegistry& registry) {
    auto c = std::make_unique<AnimatorController>();
    Reader r{ctx, ctx.json(), "", registry};
    ReadParameters(r, *c);
    if (r.Has("layers")) {
        const json& layers = r.List("layers");
        if (layers.empty()) ctx.Fail("layers", "at least one layer");
        for (size_t i = 0; i < layers.size(); ++i) {
            Reader l = r.Item("layers", i);
            // Unnamed layers become "Base Layer", "Layer 1", "Layer 2" by position.
            ReadLayer(l, *c, l.Get<std::string>("name", i == 0 ? "Base Layer" : "Layer " + std::to_string(i)));
        }
    } else {
        ReadLayer(r, *c, "Base Layer");
    }
    // Needs the finished controller, so it runs last; only the first fault reaches the message.
    std::vector<std::string> faults = c->Resolve();
    if (!faults.empty()) ctx.Fail("layers", "a sound controller, but " + faults.front());
    return c;
}
}  // namespace

// The loaders keep a reference to the registry and use it on every load, so it must outlive them.
void RegisterAnimationAssetTypes(AssetRegistry& registry) {
    registry.RegisterType("AnimationClip",
                          [&registry](const AssetLoadContext& ctx) { return LoadClip(ctx, registry); });
    registry.RegisterType("AnimatorController",
                          [&registry](const AssetLoadContext& ctx) { return LoadController(ctx, registry); });
}

}  // namespace engine
