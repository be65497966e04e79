/*
 * Registers the loaders that turn JSON assets into player tuning and into monster, enemy, weapon
 * and effect recipes. The loaders start from default-built objects and overwrite them field by
 * field, so an optional field left out keeps its default; they then check ranges and report a bad
 * field through Fail. Monster forms and enemy bodies both go through ReadForm, while forms and
 * weapons share ReadColors and ReadParts. FormRecipe::ColorOf resolves colour names later, when a
 * body is built.
 */
#include "content/player/PlayerAssets.h"

#include "platform/core/AssetLoadContext.h"

namespace content {

using engine::AssetLoadContext;
using engine::Color;

namespace {

const char* const kShapes[] = {"box", "sphere", "cylinder", "cone", "capsule"};
// A new name here also needs a case in Rig::Node, which sends names it doesn't list to the body
// pivot.
const char* const kParents[] = {"Hips", "Body", "Head", "ArmL", "ArmR", "LegL", "LegR", "Tail", "Jaw"};

// The fallback goes through the same check as a given value, so a default must be in the list too.
// Nothing is returned after Fail, so this relies on Fail not returning.
template <size_t N>
std::string OneOf(const AssetLoadContext& c, const char* field, const char* const (&names)[N],
                  const std::string& fallback) {
    std::string v = c.Get<std::string>(field, fallback);
    for (const char* n : names)
        if (v == n) return v;
    std::string expected = "one of";
    for (const char* n : names) expected += std::string(" ") + n;
    c.Fail(field, expected);
}

// A nested object read with the same checked access as a whole asset.
AssetLoadContext Nested(const AssetLoadContext& c, const nlohmann::json& j, const std::string& where) {
    // The name grows with each level, so a mistake in a part is reported under a path such as
    // "Name.forms[1].parts[0]".
    return AssetLoadContext(engine::AssetRegistry::Get(), j, c.file(), c.name() + "." + where);
}

std::vector<std::pair<std::string, Color>> ReadColors(const AssetLoadContext& c) {
    std::vector<std::pair<std::string, Color>> out;
    if (!c.Has("colors")) return out;
    const auto& j = c.Field("colors");
    if (!j.is_object()) c.Fail("colors", "an object of named colours");
    // A json object iterates in key order, not file order, so with "main", "eye" and "belly" the
    // first entry is "belly". ColorOf falls back to that first entry.
    for (auto& [key, value] : j.items()) out.emplace_back(key, c.Convert<Color>(value, "colors." + key));
    return out;
}

FormRecipe::Part ReadPart(const AssetLoadContext& c) {
    FormRecipe::Part p;
    p.parent = OneOf(c, "parent", kParents, p.parent);
    p.shape = OneOf(c, "shape", kShapes, p.shape);
    p.size = c.Get<engine::Vector3>("size", p.size);
    p.position = c.Get<engine::Vector3>("position", p.position);
    p.rotation = c.Get<engine::Vector3>("rotation", p.rotation);
    p.color = c.Get<std::string>("color", p.color);
    p.mirror = c.Get<bool>("mirror", false);
    return p;
}

std::vector<FormRecipe::Part> ReadParts(const AssetLoadContext& c) {
    std::vector<FormRecipe::Part> out;
    if (!c.Has("parts")) return out;
    const auto& arr = c.Field("parts");
    if (!arr.is_array()) c.Fail("parts", "a list of parts");
    for (size_t i = 0; i < arr.size(); ++i) {
        if (!arr[i].is_object()) c.Fail("parts[" + std::to_string(i) + "]", "a part object");
        out.push_back(ReadPart(Nested(c, arr[i], "parts[" + std::to_string(i) + "]")));
    }
    return out;
}

FormRecipe ReadForm(const AssetLoadContext& c) {
    FormRecipe f;
// The member name doubles as the JSON key, so renaming a field in FormRecipe also renames it in
// the asset files. decltype picks the type to read.
#define FORM_FIELD(name) f.name = c.Get<decltype(f.name)>(#name, f.name)
    FORM_FIELD(displayName);
    FORM_FIELD(size);
    FORM_FIELD(legLength);
    FORM_FIELD(legWidth);
    FORM_FIELD(hipWidth);
    FORM_FIELD(bodyWidth);
    FORM_FIELD(bodyHeight);
    FORM_FIELD(bodyDepth);
    FORM_FIELD(headSize);
    FORM_FIELD(snout);
    FORM_FIELD(neck);
    FORM_FIELD(armLength);
    FORM_FIELD(armWidth);
    FORM_FIELD(tailLength);
    FORM_FIELD(tailWidth);
    FORM_FIELD(noiseScaleFactor);
    FORM_FIELD(winRoar);
#undef FORM_FIELD
    f.bodyShape = OneOf(c, "bodyShape", kShapes, f.bodyShape);
    f.headShape = OneOf(c, "headShape", kShapes, f.headShape);
    f.snoutShape = OneOf(c, "snoutShape", kShapes, f.snoutShape);
    // The size scales the whole rig, so zero would shrink the body to a point and a negative value
    // would turn it inside out.
    if (f.size <= 0) c.Fail("size", "a size above 0");
    f.colors = ReadColors(c);
    if (!c.Has("colors") || f.colors.empty()) c.Fail("colors", "at least the colour \"main\"");
    f.parts = ReadParts(c);
    // A part's colour must be a name from this form or six characters long; ColorOf does the
    // parsing later. Inherited parts are not in the list yet: they were checked with the form they
    // came from.
    for (size_t i = 0; i < f.parts.size(); ++i) {
        bool known = false;
        for (auto& [key, value] : f.colors) known = known || key == f.parts[i].color;
        if (!known && f.parts[i].color.size() != 6)
            c.Fail("parts[" + std::to_string(i) + "].color", "a colour named in \"colors\" or \"RRGGBB\"");
    }
    return f;
}

// Forms inherit what they do not say from the form before them; parts add up unless a form
// says "replaceParts".
FormRecipe ReadInheritingForm(const AssetLoadContext& c, const nlohmann::json& merged, const std::string& where,
                              const std::vector<FormRecipe::Part>* inheritedParts) {
    FormRecipe f = ReadForm(Nested(c, merged, where));
    // Inherited parts come first. If the first form has 4 parts and the second lists 2, the second
    // ends with 6; a third that lists 3 with replaceParts has just those 3.
    if (inheritedParts && !merged.value("replaceParts", false)) {
        std::vector<FormRecipe::Part> all = *inheritedParts;
        all.insert(all.end(), f.parts.begin(), f.parts.end());
        f.parts = std::move(all);
    }
    return f;
}

// Reads over whatever e already holds, so a main emitter falls back to the defaults and a layer to
// the values copied from the main one.
void ReadEffect(const AssetLoadContext& c, EffectRecipe& e) {
#define FIELD(name) e.name = c.Get<decltype(e.name)>(#name, e.name)
    FIELD(templateName);
    FIELD(duration);
    FIELD(loop);
    FIELD(startLifetime);
    FIELD(startSpeed);
    FIELD(startSize);
    FIELD(startSizeRandom);
    FIELD(startColor);
    FIELD(endColor);
    FIELD(gravityModifier);
    FIELD(rateOverTime);
    FIELD(burstCount);
    FIELD(maxParticles);
    FIELD(shapeRadius);
    FIELD(coneAngle);
    FIELD(worldSpace);
    FIELD(additive);
    FIELD(rotation);
    FIELD(position);
#undef FIELD
    const char* const shapes[] = {"point", "sphere", "cone"};
    e.shape = OneOf(c, "shape", shapes, e.shape);
    if (e.startLifetime <= 0) c.Fail("startLifetime", "seconds above 0");
}

}  // namespace

// Tried in order: a name in the recipe, then an HTML colour, then the recipe's first colour, then
// white. A name therefore wins over a colour code spelled the same, and an unknown key still gives
// some colour.
Color FormRecipe::ColorOf(const std::string& key) const {
    for (auto& [k, v] : colors)
        if (k == key) return v;
    Color c;
    if (Color::TryParseHtml(key, c)) return c;
    return colors.empty() ? Color::White() : colors.front().second;
}

void RegisterPlayerAssetTypes() {
    auto& reg = engine::AssetRegistry::Get();
    reg.RegisterType("PlayerTuning", [](const AssetLoadContext& c) {
        auto t = std::make_unique<PlayerTuning>();
#define FIELD(name) t->name = c.Get<decltype(t->name)>(#name, t->name)
        FIELD(movementMultiplier);
        FIELD(movementLerpSpeed);
        FIELD(maxXOffset);
        FIELD(characterMovementLerpSpeed);
        FIELD(runSpeed);
        FIELD(monsterOffset);
        FIELD(targetOffset);
        FIELD(cameraTargetOffset);
        FIELD(incrementScaleAmount);
        FIELD(punchScaleMultiplier);
        FIELD(pillFlashSeconds);
        FIELD(pillFlashStrength);
        FIELD(pillShrinkPunch);
        FIELD(morphSpeed);
        FIELD(amountRequiredToReachSecondEvolution);
        FIELD(amountRequiredToReachThirdEvolution);
        FIELD(invincibleDuration);
        FIELD(timeBetweenBlink);
        FIELD(capsuleRadius);
        FIELD(capsuleHeight);
        FIELD(capsuleCenter);
        FIELD(weaponScale);
        FIELD(runCameraFollowOffset);
        FIELD(runCameraAimOffset);
        FIELD(runCameraDamping);
        FIELD(runCameraFieldOfView);
        FIELD(camYScaleMultiplier);
        FIELD(camZScaleMultiplier);
        FIELD(aimYScaleMultiplier);
        FIELD(aimZScaleMultiplier);
        FIELD(debrisAsideSpeed);
        FIELD(debrisHideNearerThan);
        FIELD(camLerpSpeed);
        FIELD(camAimLerpSpeed);
        FIELD(fightCameraPosition);
        FIELD(fightCameraEuler);
        FIELD(fightCameraFieldOfView);
        FIELD(fightCameraPullBackPerScale);
        FIELD(endPunchCameraOffset);
        FIELD(winCameraPosition);
        FIELD(winCameraAimOffset);
        FIELD(enemyDistance);
        FIELD(blendSeconds);
#undef FIELD
        // Equal thresholds are refused too: 10 and 10 would leave the second form no span of its
        // own before the third.
        if (t->amountRequiredToReachSecondEvolution >= t->amountRequiredToReachThirdEvolution)
            c.Fail("amountRequiredToReachThirdEvolution", "a threshold above amountRequiredToReachSecondEvolution");
        if (t->maxXOffset <= 0) c.Fail("maxXOffset", "a band half-width above 0");
        return t;
    });
    reg.RegisterType("MonsterModel", [](const AssetLoadContext& c) {
        auto m = std::make_unique<MonsterModel>();
        const auto& forms = c.Field("forms");
        if (!forms.is_array() || forms.size() != 3) c.Fail("forms", "a list of three evolution forms");
        // Carries settings from form to form: each form is patched on top of those before it, so a
        // value set in the first holds until a later one changes it.
        nlohmann::json merged = nlohmann::json::object();
        for (size_t i = 0; i < 3; ++i) {
            if (!forms[i].is_object()) c.Fail("forms[" + std::to_string(i) + "]", "a form object");
            const nlohmann::json& own = forms[i];
            nlohmann::json parts = own.value("parts", nlohmann::json::array());
            // Parts and the replaceParts flag belong to one form. Left in place, a replaceParts
            // from the second form would also make the third drop its inherited parts.
            merged.erase("parts");
            merged.erase("replaceParts");
            // Nested objects merge key by key, so a form that gives just "main" in its colours
            // keeps the earlier "belly". A null value removes the inherited key.
            merged.merge_patch(own);
            merged["parts"] = parts;
            // The pointer leads into the vector that push_back may reallocate. That works because
            // the new form comes back by value, with the inherited parts already copied, before
            // the vector grows. For the first form the vector is empty and back() would be
            // undefined, hence the null.
            m->forms.push_back(ReadInheritingForm(c, merged, "forms[" + std::to_string(i) + "]",
                                                  i == 0 ? nullptr : &m->forms.back().parts));
        }
        m->footsteps = c.Get<std::vector<std::string>>("footsteps", {});
        return m;
    });
    reg.RegisterType("EnemyRoster", [](const AssetLoadContext& c) {
        auto r = std::make_unique<EnemyRoster>();
        const auto& kinds = c.Field("kinds");
        if (!kinds.is_array() || kinds.empty()) c.Fail("kinds", "a list of enemy kinds");
        for (size_t i = 0; i < kinds.size(); ++i) {
            std::string where = "kinds[" + std::to_string(i) + "]";
            AssetLoadContext k = Nested(c, kinds[i], where);
            EnemyRoster::Kind kind;
            kind.name = k.Get<std::string>("name");
            kind.baseCharacter = k.Get<std::string>("baseCharacter");
            kind.displayName = k.Get<std::string>("displayName", std::string());
            kind.timeBetweenAttacks = k.Get<float>("timeBetweenAttacks", kind.timeBetweenAttacks);
            kind.mass = k.Get<float>("mass", kind.mass);
            if (kind.timeBetweenAttacks <= 0) k.Fail("timeBetweenAttacks", "seconds above 0");
            if (!kinds[i].contains("body") || !kinds[i]["body"].is_object()) k.Fail("body", "a body recipe");
            // Enemy bodies are read on their own, with no merging between kinds, so what a body
            // leaves out takes the FormRecipe default.
            kind.body = ReadForm(Nested(k, kinds[i]["body"], "body"));
            r->kinds.push_back(std::move(kind));
        }
        r->upwardForceMultiplier = c.Get<float>("upwardForceMultiplier", r->upwardForceMultiplier);
        r->forwardForceMultiplier = c.Get<float>("forwardForceMultiplier", r->forwardForceMultiplier);
        r->velocityThreshold = c.Get<float>("velocityThreshold", r->velocityThreshold);
        r->blastRestCheckAfter = c.Get<float>("blastRestCheckAfter", r->blastRestCheckAfter);
        r->blastLimit = c.Get<float>("blastLimit", r->blastLimit);
        r->blastCaptionSeconds = c.Get<float>("blastCaptionSeconds", r->blastCaptionSeconds);
        if (r->blastRestCheckAfter < 0.f) c.Fail("blastRestCheckAfter", "seconds, 0 or more");
        // A limit of 1 with a rest check after 1.5 is refused; equal values pass. Together with
        // the check above, this keeps the limit from being negative.
        if (r->blastLimit < r->blastRestCheckAfter) c.Fail("blastLimit", "seconds, at least blastRestCheckAfter");
        if (r->blastCaptionSeconds < 0.f) c.Fail("blastCaptionSeconds", "seconds, 0 or more");
        r->sizeToOpponent = c.Get<float>("sizeToOpponent", r->sizeToOpponent);
        if (r->sizeToOpponent <= 0.f) c.Fail("sizeToOpponent", "a part of the player's height above 0");
        return r;
    });
    reg.RegisterType("WeaponModel", [](const AssetLoadContext& c) {
        auto w = std::make_unique<WeaponModel>();
        w->gripRotation = c.Get<engine::Vector3>("gripRotation", w->gripRotation);
        w->scale = c.Get<float>("scale", w->scale);
        w->colors = ReadColors(c);
        w->parts = ReadParts(c);
        w->glows = c.Get<bool>("glows", false);
        // ReadParts gives an empty list when the field is absent, so this catches both an absent
        // and an empty "parts".
        if (w->parts.empty()) c.Fail("parts", "at least one part");
        return w;
    });
    reg.RegisterType("EffectRecipe", [](const AssetLoadContext& c) -> std::unique_ptr<engine::Asset> {
        auto e = std::make_unique<EffectRecipe>();
        ReadEffect(c, *e);
        if (e->templateName.empty()) c.Fail("templateName", "the name of the effect's template");
        if (c.Has("layers")) {
            const auto& layers = c.Field("layers");
            if (!layers.is_array()) c.Fail("layers", "a list of further emitters");
            for (size_t i = 0; i < layers.size(); ++i) {
                EffectRecipe layer = *e;  // a layer starts as the main emitter
                // The copy of the main emitter also brings the layers read so far; without the
                // clear, the second layer would carry the first inside it. Layers build on the
                // main emitter, not on the previous layer.
                layer.emitters.clear();
                ReadEffect(Nested(c, layers[i], "layers[" + std::to_string(i) + "]"), layer);
                e->emitters.push_back(std::move(layer));
            }
        }
        return e;
    });
}

}  // namespace content
