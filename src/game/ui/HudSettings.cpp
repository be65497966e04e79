/*
 * Turns the HUD's JSON settings into a HudSettings asset, checking them as it reads.
 * RegisterUiAssetTypes ties the type name to LoadHudSettings, which hands nested values to
 * ParseColor, ParsePair and ParseZones; Find later fetches the loaded asset by name. Absent
 * optional fields fall back to defaults, while malformed ones go to ctx.Fail with their path and
 * the expected form. The code after a check uses the value as if the check had passed, so the
 * parsers depend on Fail not returning.
 */
#include "game/ui/HudSettings.h"

#include "platform/core/AssetLoadContext.h"
#include "platform/core/Log.h"

namespace game {

namespace {
engine::Color ParseColor(const engine::AssetLoadContext& ctx, const nlohmann::json& j, const std::string& field) {
    engine::Color c;
    // The string test comes first because get<std::string> throws its own type error on another
    // kind of value, which would lose the field's path.
    if (!j.is_string() || !engine::Color::TryParseHtml(j.get<std::string>(), c))
        ctx.Fail(field, "a colour as \"RRGGBB\"");
    return c;
}

engine::Vector2 ParsePair(const engine::AssetLoadContext& ctx, const nlohmann::json& j, const std::string& field) {
    // The size test must precede the element tests: indexing a const JSON array past its end is
    // undefined.
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
        ctx.Fail(field, "a pair of numbers [a, b]");
    return {j[0].get<float>(), j[1].get<float>()};
}

std::vector<RewardData> ParseZones(const engine::AssetLoadContext& ctx, const nlohmann::json& zones) {
    std::vector<RewardData> out;
    if (!zones.is_array()) ctx.Fail("multiplierZones", "a list of zones");
    for (size_t i = 0; i < zones.size(); ++i) {
        // The index becomes part of the reported path, so a bad second range in the first zone is
        // named "multiplierZones[0].positions[1]".
        const std::string field = "multiplierZones[" + std::to_string(i) + "]";
        const nlohmann::json& z = zones[i];
        if (!z.is_object()) ctx.Fail(field, "a zone {\"multiplier\": n, \"positions\": [[from, to], ...]}");
        RewardData zone;
        zone.isBestPrize = z.value("isBestPrize", false);
        // An absent multiplier leaves the default of RewardData. The contains test is needed
        // because operator[] on a const object is undefined for a missing key.
        if (z.contains("multiplier")) {
            if (!z["multiplier"].is_number_integer()) ctx.Fail(field + ".multiplier", "an integer");
            zone.multiplier = z["multiplier"].get<int>();
        }
        // Unlike the other two keys, positions is required: a zone without a range is rejected.
        if (!z.contains("positions") || !z["positions"].is_array() || z["positions"].empty())
            ctx.Fail(field + ".positions", "at least one range [from, to]");
        for (size_t k = 0; k < z["positions"].size(); ++k) {
            std::string rangeField = field + ".positions[" + std::to_string(k) + "]";
            engine::Vector2 range = ParsePair(ctx, z["positions"][k], rangeField);
            // [0.2, 0.4] and the empty-width [0.5, 0.5] pass; [0.4, 0.2] and [0.9, 1.1] fail.
            if (range.x < 0 || range.y > 1 || range.x > range.y) ctx.Fail(rangeField, "from <= to within 0..1");
            zone.positions.push_back(range);
        }
        out.push_back(std::move(zone));
    }
    return out;
}

std::unique_ptr<engine::Asset> LoadHudSettings(const engine::AssetLoadContext& ctx) {
    auto s = std::make_unique<HudSettings>();
    const nlohmann::json& j = ctx.json();
    s->hitEnemyEmoteTexts = ctx.Get<std::vector<std::string>>("hitEnemyEmoteTexts", {});
    if (ctx.Has("evolutionProgressBarColors")) {
        const nlohmann::json& colors = ctx.Field("evolutionProgressBarColors");
        if (!colors.is_array()) ctx.Fail("evolutionProgressBarColors", "a list of colours");
        for (size_t i = 0; i < colors.size(); ++i)
            s->evolutionProgressBarColors.push_back(
                ParseColor(ctx, colors[i], "evolutionProgressBarColors[" + std::to_string(i) + "]"));
    }
    s->animateProgressionDuration = ctx.Get<float>("animateProgressionDuration", 1.f);
    s->endScreenTapLockout = ctx.Get<float>("endScreenTapLockout", 0.6f);
    if (s->endScreenTapLockout < 0) ctx.Fail("endScreenTapLockout", "seconds, 0 or more");
    if (ctx.Has("multiplierZones")) s->multiplierZones = ParseZones(ctx, ctx.Field("multiplierZones"));
    s->arrowSpeed = ctx.Get<float>("arrowSpeed", 900.f);
    if (ctx.Has("arrowCurve")) {
        const nlohmann::json& c = ctx.Field("arrowCurve");
        // The curve is built from exactly four points; their coordinates only have to be numbers
        // and are not limited to 0..1.
        if (!c.is_array() || c.size() != 4) ctx.Fail("arrowCurve", "four control points [[x, y], ...]");
        s->arrowCurve =
            engine::BezierCurve(ParsePair(ctx, c[0], "arrowCurve[0]"), ParsePair(ctx, c[1], "arrowCurve[1]"),
                                ParsePair(ctx, c[2], "arrowCurve[2]"), ParsePair(ctx, c[3], "arrowCurve[3]"));
    } else {
        // All four points have y = 0, so the default curve is flat along its whole length.
        s->arrowCurve = engine::BezierCurve({0, 0}, {0.33f, 0}, {0.66f, 0}, {1, 0});
    }
    s->showGemsOnSkipButton = ctx.Get<bool>("showGemsOnSkipButton", true);
    s->hoveredScale = ctx.Get<float>("hoveredScale", 1.2f);
    s->hoverAnimDuration = ctx.Get<float>("hoverAnimDuration", 0.2f);
    // An absent colour keeps the initial value of its member, as does the hover colour below.
    if (j.contains("graduationDefaultColor"))
        s->graduationDefaultColor = ParseColor(ctx, j["graduationDefaultColor"], "graduationDefaultColor");
    if (j.contains("graduationHoverColor"))
        s->graduationHoverColor = ParseColor(ctx, j["graduationHoverColor"], "graduationHoverColor");
    return s;
}
}  // namespace

HudSettings* HudSettings::Find() {
    auto* s = engine::AssetRegistry::Get().TryFind<HudSettings>(kAssetName);
    // The null still goes back to the caller, which has to test it before reading a setting.
    if (!s) engine::Debug::LogErrorFormat("The asset \"{0}\" is missing: the HUD uses its defaults", kAssetName);
    return s;
}

void RegisterUiAssetTypes() {
    engine::AssetRegistry& registry = engine::AssetRegistry::Get();
    // The check lets this function be called more than once without registering the type twice.
    if (!registry.HasType("HudSettings")) registry.RegisterType("HudSettings", LoadHudSettings);
}

}  // namespace game
