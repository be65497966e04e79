/*
 * Loads the world's data assets from JSON and rejects values the builders cannot work with. A
 * loader fills a new object field by field, using defaults for optional fields, and calls c.Fail
 * with the field's path and what was expected there. The code after a Fail reads the value as if
 * the check had passed, so the loaders count on Fail not returning. Material and building names
 * are looked up during loading, so a misspelt one stops the load instead of surfacing when a level
 * is built.
 */
#include "content/world/WorldContentAssets.h"

#include "platform/core/AssetLoadContext.h"
#include "platform/render/MaterialAsset.h"

namespace content {

namespace {

using engine::AssetLoadContext;
using nlohmann::json;

// Maps a name to the enumerator at the same position, so the list must follow the enum's order,
// with values counting up from 0: "Spire", third in the roof list, becomes 2. A missing field
// gives the fallback, while an unknown name or a value that is not text fails with the list of
// choices.
template <class E>
E EnumField(const AssetLoadContext& c, const char* field, std::initializer_list<const char*> names, E fallback) {
    if (!c.Has(field)) return fallback;
    const json& j = c.Field(field);
    int i = 0;
    if (j.is_string())
        for (const char* n : names) {
            if (j.get<std::string>() == n) return static_cast<E>(i);
            ++i;
        }
    std::string expected = "one of";
    for (const char* n : names) expected += std::string(" ") + n;
    c.Fail(field, expected);
}

double Percent(const AssetLoadContext& c, const json& j, const std::string& field) {
    // The type is tested first because get<double> throws on text. Both ends, 0 and 1, are
    // allowed.
    if (!j.is_number() || j.get<double>() < 0.0 || j.get<double>() > 1.0)
        c.Fail(field, "a percentage of the track, 0 to 1");
    return j.get<double>();
}

const json& Member(const AssetLoadContext& c, const json& obj, const char* key, const std::string& where) {
    // Tested before at(), so the message carries a path such as "buildingRows[2].from" instead of
    // a bare JSON exception. A value that is not an object contains nothing and fails here too.
    // The returned reference points into obj.
    if (!obj.contains(key)) c.Fail(where + "." + key, "a value");
    return obj.at(key);
}

// A missing field means no spots. An entry such as [0.25, -2] is a quarter of the way along the
// track with an offset of -2.
std::vector<TrackSpot> Spots(const AssetLoadContext& c, const char* field) {
    std::vector<TrackSpot> out;
    if (!c.Has(field)) return out;
    const json& list = c.Field(field);
    if (!list.is_array()) c.Fail(field, "a list of [percentage, offset]");
    for (size_t i = 0; i < list.size(); ++i) {
        std::string f = std::string(field) + "[" + std::to_string(i) + "]";
        const json& e = list[i];
        // The order matters: e[1] may only be read once e is known to be an array of two.
        if (!e.is_array() || e.size() != 2 || !e[1].is_number()) c.Fail(f, "[percentage, offset]");
        out.push_back({Percent(c, e[0], f), e[1].get<float>()});
    }
    return out;
}

std::unique_ptr<engine::Asset> LoadBuildingKind(const AssetLoadContext& c) {
    auto k = std::make_unique<BuildingKind>();
    // Fields read without a second argument have no fallback here, unlike roofHeight or landmark
    // below.
    k->size = c.Get<engine::Vector3>("size");
    if (k->size.x <= 0 || k->size.y <= 0 || k->size.z <= 0) c.Fail("size", "three sizes above 0");
    auto grid = c.Get<std::vector<int>>("pieces");
    // Layout divides the size by these counts, so a zero must not get through.
    if (grid.size() != 3 || grid[0] < 1 || grid[1] < 1 || grid[2] < 1)
        c.Fail("pieces", "[x, y, z] counts of 1 or more");
    k->piecesX = grid[0];
    k->piecesY = grid[1];
    k->piecesZ = grid[2];
    // Counts the body grid only; roof and trim boxes come on top. 5 x 8 x 5 is exactly 200 and
    // passes, 6 x 6 x 6 is 216 and fails.
    if (k->piecesX * k->piecesY * k->piecesZ > 200) c.Fail("pieces", "at most 200 pieces in a building");
    k->roof = EnumField(c, "roof", {"Flat", "Pitched", "Spire", "Dome"}, BuildingKind::Roof::Flat);
    k->roofHeight = c.Get<float>("roofHeight", 1.f);
    k->base = EnumField(c, "base", {"None", "Island", "Cloud"}, BuildingKind::Base::None);
    k->bodyMaterials = c.Get<std::vector<std::string>>("bodyMaterials");
    // BuildBuilding picks a material by remainder of the list's length, so neither this list nor
    // the roof's may be empty.
    if (k->bodyMaterials.empty()) c.Fail("bodyMaterials", "at least one material");
    k->roofMaterials = c.Get<std::vector<std::string>>("roofMaterials");
    if (k->roofMaterials.empty()) c.Fail("roofMaterials", "at least one material");
    k->trimMaterial = c.Get<std::string>("trimMaterial", "");
    // Fails with the exact entry, such as "roofMaterials[1]", so the author can find the wrong
    // name.
    auto checkMaterial = [&](const std::string& field, const std::string& material) {
        if (!engine::AssetRegistry::Get().TryFind<engine::MaterialAsset>(material))
            c.Fail(field, "a material, but '" + material + "' is none");
    };
    for (size_t i = 0; i < k->bodyMaterials.size(); ++i)
        checkMaterial("bodyMaterials[" + std::to_string(i) + "]", k->bodyMaterials[i]);
    for (size_t i = 0; i < k->roofMaterials.size(); ++i)
        checkMaterial("roofMaterials[" + std::to_string(i) + "]", k->roofMaterials[i]);
    // An empty name is valid and means the building has no trim, so it is not looked up.
    if (!k->trimMaterial.empty()) checkMaterial("trimMaterial", k->trimMaterial);
    // The sound is not looked up here: an unknown name only costs a warning and a silent smash
    // when the building is built.
    k->smashSound = c.Get<std::string>("smashSound", "");
    k->landmark = c.Get<bool>("landmark", false);
    // Every fifth piece raises dust by default; zero or less gives none.
    k->dustEvery = c.Get<int>("dustEvery", 5);
    return k;
}

std::unique_ptr<engine::Asset> LoadLevelLayout(const AssetLoadContext& c) {
    auto l = std::make_unique<LevelLayout>();
    l->templateName = c.Get<std::string>("template");
    l->seed = c.Get<int>("seed", 1);
    l->surface = EnumField(c, "surface", {"Road", "Water", "Cloud"}, LevelLayout::Surface::Road);
    l->height = c.Get<float>("height", 0.f);
    l->points = c.Get<std::vector<engine::Vector3>>("points");
    if (l->points.size() < 3) c.Fail("points", "at least three track points");
    // Direction of the final stretch. It must go forward and may drift sideways by at most 5% of
    // that: 40 along z allows 2 along x. Height is not limited. The point count is checked first,
    // so the second-last point exists.
    const engine::Vector3 last = l->points.back() - l->points[l->points.size() - 2];
    if (last.z <= 0 || std::fabs(last.x) > 0.05f * last.z)
        c.Fail("points", "a track whose last stretch runs along +z (the arena lies ahead)");

    if (c.Has("buildingRows")) {
        const json& rows = c.Field("buildingRows");
        if (!rows.is_array()) c.Fail("buildingRows", "a list of rows");
        for (size_t i = 0; i < rows.size(); ++i) {
            std::string f = "buildingRows[" + std::to_string(i) + "]";
            const json& r = rows[i];
            BuildingRow row;
            row.from = Percent(c, Member(c, r, "from", f), f + ".from");
            row.to = Percent(c, Member(c, r, "to", f), f + ".to");
            row.count = c.Convert<int>(Member(c, r, "count", f), f + ".count");
            row.lanes = c.Convert<std::vector<float>>(Member(c, r, "lanes", f), f + ".lanes");
            row.kinds = c.Convert<std::vector<std::string>>(Member(c, r, "kinds", f), f + ".kinds");
            // Optional: without it the row keeps the default jitter set in BuildingRow.
            if (r.contains("jitter")) row.jitter = c.Convert<float>(r["jitter"], f + ".jitter");
            // from may equal to, which puts the whole row at one spot on the track.
            if (row.count < 1 || row.lanes.empty() || row.kinds.empty() || row.to < row.from)
                c.Fail(f, "a row with a count, lanes, kinds and from <= to");
            // Each kind must exist as a BuildingKind asset, and the message gives its position in
            // the row.
            for (size_t k = 0; k < row.kinds.size(); ++k)
                if (!engine::AssetRegistry::Get().TryFind<BuildingKind>(row.kinds[k]))
                    c.Fail(f + ".kinds[" + std::to_string(k) + "]",
                           "a building kind, but '" + row.kinds[k] + "' is none");
            l->buildingRows.push_back(std::move(row));
        }
    }
    if (c.Has("clusters")) {
        const json& list = c.Field("clusters");
        if (!list.is_array()) c.Fail("clusters", "a list of clusters");
        for (size_t i = 0; i < list.size(); ++i) {
            std::string f = "clusters[" + std::to_string(i) + "]";
            const json& e = list[i];
            ClusterSpot s;
            s.kind = c.Convert<std::string>(Member(c, e, "kind", f), f + ".kind");
            // The kind stays text rather than an enum, so the accepted names are spelled out here
            // and again in the message.
            if (s.kind != "Barrels" && s.kind != "Gems" && s.kind != "Mixed")
                c.Fail(f + ".kind", "one of Barrels Gems Mixed");
            s.from = Percent(c, Member(c, e, "from", f), f + ".from");
            s.to = Percent(c, Member(c, e, "to", f), f + ".to");
            s.count = c.Convert<int>(Member(c, e, "count", f), f + ".count");
            if (e.contains("offset")) s.offset = c.Convert<float>(e["offset"], f + ".offset");
            // Same rule as for rows: at least one item, and from may equal to.
            if (s.count < 1 || s.to < s.from) c.Fail(f, "a cluster with a count and from <= to");
            l->clusters.push_back(std::move(s));
        }
    }
    l->pills = Spots(c, "pills");
    l->weapons = Spots(c, "weapons");
    // Leaving the field out keeps the default list, but writing an empty one fails.
    // ValidateEndSection makes a matching demand on the built level.
    l->zones = c.Get<std::vector<int>>("zones", l->zones);
    if (l->zones.empty()) c.Fail("zones", "at least one score-multiplier zone");
    l->arenaKinds = c.Get<std::vector<std::string>>("arenaKinds", {});
    l->decor = c.Get<std::string>("decor", l->decor);
    if (l->decor != "City" && l->decor != "Harbour" && l->decor != "Clouds")
        c.Fail("decor", "one of City Harbour Clouds");
    return l;
}

// Each field falls back to the value already in the new object, so an asset needs to list only
// what it changes.
std::unique_ptr<engine::Asset> LoadSceneryLook(const AssetLoadContext& c) {
    auto s = std::make_unique<SceneryLook>();
    s->sunEuler = c.Get<engine::Vector3>("sunEuler", s->sunEuler);
    s->sunColor = c.Get<engine::Color>("sunColor", s->sunColor);
    s->sunIntensity = c.Get<float>("sunIntensity", s->sunIntensity);
    s->fogStart = c.Get<float>("fogStart", s->fogStart);
    s->fogEnd = c.Get<float>("fogEnd", s->fogEnd);
    // Compares the final values, so raising fogStart alone past the default fogEnd fails as well.
    // Equal distances are rejected, which keeps the fog range above zero.
    if (s->fogEnd <= s->fogStart) c.Fail("fogEnd", "a distance beyond fogStart");
    s->ambientSky = c.Get<engine::Color>("ambientSky", s->ambientSky);
    s->ambientEquator = c.Get<engine::Color>("ambientEquator", s->ambientEquator);
    s->ambientGround = c.Get<engine::Color>("ambientGround", s->ambientGround);
    s->shadowColor = c.Get<engine::Color>("shadowColor", s->shadowColor);
    s->seaLevel = c.Get<float>("seaLevel", s->seaLevel);
    s->lagoonLevel = c.Get<float>("lagoonLevel", s->lagoonLevel);
    s->sandLevel = c.Get<float>("sandLevel", s->sandLevel);
    s->oceanFloorLevel = c.Get<float>("oceanFloorLevel", s->oceanFloorLevel);
    return s;
}

std::unique_ptr<engine::Asset> LoadDebrisTuning(const AssetLoadContext& c) {
    auto t = std::make_unique<DebrisTuning>();
    // A reference into the new asset, so the assignments below fill the object that is returned.
    engine::DebrisBudgetSettings& s = t->settings;
    s.maxLiveBodies = c.Get<int>("maxLiveBodies", s.maxLiveBodies);
    if (s.maxLiveBodies < 1) c.Fail("maxLiveBodies", "at least one live piece");
    s.behindDistance = c.Get<float>("behindDistance", s.behindDistance);
    s.retireBehindDistance = c.Get<float>("retireBehindDistance", s.retireBehindDistance);
    s.farDistance = c.Get<float>("farDistance", s.farDistance);
    s.fallenBelowDistance = c.Get<float>("fallenBelowDistance", s.fallenBelowDistance);
    s.maxLiveSeconds = c.Get<float>("maxLiveSeconds", s.maxLiveSeconds);
    s.freezeBelowSpeed = c.Get<float>("freezeBelowSpeed", s.freezeBelowSpeed);
    s.supportGap = c.Get<float>("supportGap", s.supportGap);
    // Written as a negated comparison so that NaN, which fails every comparison, is rejected along
    // with zero and negatives.
    if (!(s.supportGap > 0)) c.Fail("supportGap", "a positive distance in metres");
    // Equal distances pass. The test uses the final values, so changing just one of the two can
    // still break the rule.
    if (s.retireBehindDistance < s.behindDistance) c.Fail("retireBehindDistance", "a distance at least behindDistance");
    return t;
}

}  // namespace

std::vector<std::string> BuildingKind::TemplateNames() const {
    std::vector<std::string> out;
    // One name per body material, numbered from 0. The text must match what
    // RegisterBuildingTemplates registers, or these names will lead to no template.
    for (size_t i = 0; i < bodyMaterials.size(); ++i) out.push_back("Building/" + name + "/" + std::to_string(i));
    return out;
}

// The strings are the type names used for lookups elsewhere: the building templates, for example,
// search the declarations for "BuildingKind". Renaming one here means renaming it there.
void RegisterWorldContentAssetTypes() {
    auto& reg = engine::AssetRegistry::Get();
    reg.RegisterType("SceneryLook", LoadSceneryLook);
    reg.RegisterType("DebrisTuning", LoadDebrisTuning);
    reg.RegisterType("BuildingKind", LoadBuildingKind);
    reg.RegisterType("LevelLayout", LoadLevelLayout);
}

}  // namespace content
