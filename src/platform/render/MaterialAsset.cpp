/*
 * Builds textures and materials from JSON asset fields and registers the two loaders by type name.
 * A loader fills a shared Texture or Material and hands it over inside an asset wrapper, and a
 * material picks up its texture from another asset. The checks report bad fields through the
 * context's Fail(), and the code after them relies on that call not returning.
 */
#include "platform/render/MaterialAsset.h"

#include <algorithm>

#include "platform/core/AssetLoadContext.h"

namespace engine {

namespace {

Color ParseColor(const AssetLoadContext& c, const nlohmann::json& j, const std::string& field) {
    return c.Convert<Color>(j, field);
}

std::unique_ptr<Asset> LoadTexture(const AssetLoadContext& c) {
    auto asset = std::make_unique<TextureAsset>();
    auto tex = std::make_shared<Texture>();
    tex->name = c.name();
    int w = c.Get<int>("width", 16), h = c.Get<int>("height", 16);
    if (w <= 0 || w > 2048) c.Fail("width", "a width of 1 to 2048 pixels");
    if (h <= 0 || h > 2048) c.Fail("height", "a height of 1 to 2048 pixels");
    // Allocates the buffer SetPixel() writes into, so it precedes the fill. At the 2048 limit this
    // is 2048 * 2048 * 4 bytes, or 16 MiB.
    tex->Resize(w, h);
    Color fill = c.Get<Color>("fill", Color::White());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) tex->SetPixel(x, y, fill);
    if (c.Has("rects")) {
        const auto& rects = c.Field("rects");
        if (!rects.is_array()) c.Fail("rects", "a list of [x, y, w, h, colour]");
        for (size_t i = 0; i < rects.size(); ++i) {
            std::string f = "rects[" + std::to_string(i) + "]";
            const auto& r = rects[i];
            if (!r.is_array() || r.size() != 5 || !r[0].is_number_integer() || !r[1].is_number_integer() ||
                !r[2].is_number_integer() || !r[3].is_number_integer())
                c.Fail(f, "[x, y, w, h, colour] with whole pixel numbers");
            Color col = ParseColor(c, r[4], f);
            int x0 = r[0].get<int>(), y0 = r[1].get<int>(), rw = r[2].get<int>(), rh = r[3].get<int>();
            // Clips the rectangle to the image: x = -4 with a width of 10 paints columns 0 to 5. A
            // zero or negative size paints nothing. Pixels are replaced, not blended, so a
            // transparent colour cuts a hole in what lies below.
            for (int y = std::max(0, y0); y < std::min(h, y0 + rh); ++y)
                for (int x = std::max(0, x0); x < std::min(w, x0 + rw); ++x) tex->SetPixel(x, y, col);
        }
    }
    tex->repeat = c.Get<bool>("repeat", true);
    tex->filterLinear = c.Get<bool>("filterLinear", true);
    asset->texture = std::move(tex);
    return asset;
}

// Passes each entry of an optional JSON object to set, converted to T. The path given to Convert
// names the entry, as in "floats._Glossiness". A missing field leaves the material as it was.
template <class T, class Set>
void ReadTable(const AssetLoadContext& c, const char* field, Set set) {
    if (!c.Has(field)) return;
    const auto& table = c.Field(field);
    if (!table.is_object()) c.Fail(field, "an object of named values");
    for (auto it = table.begin(); it != table.end(); ++it)
        set(it.key(), c.Convert<T>(it.value(), std::string(field) + "." + it.key()));
}

std::unique_ptr<Asset> LoadMaterial(const AssetLoadContext& c) {
    auto asset = std::make_unique<MaterialAsset>();
    auto m = std::make_shared<Material>();
    m->name = c.name();
    m->shader = c.Get<std::string>("shader", "Standard");
    // Written before the "colors" table is read, so a "_Color" entry there overrides this one.
    if (c.Has("color")) m->SetColorMain(c.Get<Color>("color"));
    ReadTable<float>(c, "floats", [&](const std::string& k, float v) { m->SetFloat(k, v); });
    ReadTable<Color>(c, "colors", [&](const std::string& k, const Color& v) { m->SetColor(k, v); });
    ReadTable<std::vector<float>>(c, "vectors", [&](const std::string& k, const std::vector<float>& v) {
        // The limit also protects the copy below, which indexes a four-component vector. Missing
        // components stay 0: [2, 3] becomes (2, 3, 0, 0).
        if (v.empty() || v.size() > 4) c.Fail(std::string("vectors.") + k, "one to four numbers");
        Vector4 out(0);
        for (size_t i = 0; i < v.size(); ++i) out[static_cast<int>(i)] = v[i];
        m->SetVector(k, out);
    });
    if (auto* t = c.GetOptionalAsset<TextureAsset>("texture")) m->mainTexture = t->texture;
    m->transparent = c.Get<bool>("transparent", false);
    // Read after transparent because the default depends on it: 3000 for transparent materials,
    // 2000 for others. An explicit value wins in both cases.
    m->renderQueue = c.Get<int>("renderQueue", m->transparent ? 3000 : 2000);
    asset->material = std::move(m);
    return asset;
}

}  // namespace

void RegisterRenderAssetTypes() {
    auto& reg = AssetRegistry::Get();
    reg.RegisterType("Texture", LoadTexture);
    reg.RegisterType("Material", LoadMaterial);
}

// Hands out the shared material itself, so a caller wanting a private variant must copy it before
// changing anything.
std::shared_ptr<Material> FindMaterialAsset(std::string_view name) {
    auto* a = AssetRegistry::Get().TryFind<MaterialAsset>(name);
    return a ? a->material : nullptr;
}

}  // namespace engine
