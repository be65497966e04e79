/*
 * Sets up the level's surroundings at start from saved switches and the current level. The static
 * getters and setters go straight to SaveData, so this class keeps no copies of those values.
 * Start shows the objects for the environment type, applies the theme's sky and fog, and then lets
 * the sky, ground and sand switches override the result. Theme lookups choose between the level's
 * own theme and one forced by a saved switch. OnSingletonDestroy undoes the recolour of the sky
 * material.
 */
#include "game/world/EnvironmentManager.h"

#include <cmath>
#include <cstdio>

#include "game/world/Level.h"
#include "game/persistence/GameParams.h"
#include "game/persistence/SaveData.h"
#include "game/world/LevelTheme.h"
#include "game/world/TrackBlock.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"

namespace game {

using engine::Color;

namespace {

void SetActive(const engine::Ref<engine::GameObject>& g, bool on) {
    if (g) g->SetActive(on);
}

// The stored text with '#' put in front, read as an HTML colour.
Color ReadColor(const char* key, const char* fallbackText, const Color& onBadText) {
    Color c;
    // There are two fallbacks: fallbackText stands in for a missing key, onBadText for text that
    // does not parse.
    if (Color::TryParseHtml("#" + SaveData::GetString(key, fallbackText), c)) return c;
    return onBadText;
}

std::string ToHtmlRGBA(const Color& c) {
    // Clamping first keeps each channel to two digits, so 1.2 becomes FF; the colour (1, 0.5, 0,
    // 1) gives FF8000FF.
    auto byte = [](float f) { return static_cast<unsigned>(std::lround(engine::math::Clamp01(f) * 255.f)); };
    char buf[12];
    std::snprintf(buf, sizeof buf, "%02X%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
    return buf;
}

// The renderer's own copy of its material, so a recolour never reaches the shared asset.
engine::Material* OwnMaterial(engine::Renderer* r) {
    if (!r || !r->material()) return nullptr;
    auto copy = std::make_shared<engine::Material>(*r->material());
    // The renderer has to hold the copy, since the raw pointer returned here does not keep it
    // alive.
    r->SetMaterial(copy);
    return copy.get();
}

}  // namespace

const char* ToName(EnvironmentManager::LevelTheme theme) {
    switch (theme) {
        case EnvironmentManager::LevelTheme::Blue: return "Blue";
        case EnvironmentManager::LevelTheme::Green: return "Green";
        case EnvironmentManager::LevelTheme::Purple: return "Purple";
        case EnvironmentManager::LevelTheme::Orange: return "Orange";
    }
    return "";
}

const char* ToName(EnvironmentManager::BrickTheme theme) {
    switch (theme) {
        case EnvironmentManager::BrickTheme::YellowOrange: return "YellowOrange";
        case EnvironmentManager::BrickTheme::BlueWhite: return "BlueWhite";
    }
    return "";
}

// ---- persistent switches ----

bool EnvironmentManager::ApplyLevelTheme() { return SaveData::GetBool("ApplyLevelTheme", false); }
void EnvironmentManager::SetApplyLevelTheme(bool on) { SaveData::SetBool("ApplyLevelTheme", on); }
int EnvironmentManager::AppliedThemeIndex() { return SaveData::GetInt("AppliedThemeIndex", 0); }
void EnvironmentManager::SetAppliedThemeIndex(int index) { SaveData::SetInt("AppliedThemeIndex", index); }

EnvironmentManager::LevelTheme EnvironmentManager::AppliedTheme() {
    int v = SaveData::GetInt("AppliedTheme", static_cast<int>(LevelTheme::Blue));
    // The saved number is checked before the cast, as 4 would become an enum value with no name.
    // The error passes through AppliedThemeSettings to whoever asked for the theme.
    if (v < 0 || v > 3) throw InvalidThemeError();
    return static_cast<LevelTheme>(v);
}
void EnvironmentManager::SetAppliedTheme(LevelTheme theme) {
    SaveData::SetInt("AppliedTheme", static_cast<int>(theme));
}

bool EnvironmentManager::ApplyBrickTheme() { return SaveData::GetBool("ApplyBrickTheme", false); }
void EnvironmentManager::SetApplyBrickTheme(bool on) { SaveData::SetBool("ApplyBrickTheme", on); }

EnvironmentManager::BrickTheme EnvironmentManager::AppliedBrickTheme() {
    int v = SaveData::GetInt("AppliedBrickTheme", static_cast<int>(BrickTheme::YellowOrange));
    // Anything but 0 or 1 throws, and the error also leaves ApplyBrickTheme::Start, which gets
    // here through AppliedBrickThemeSettings.
    if (v < 0 || v > 1) throw InvalidThemeError();
    return static_cast<BrickTheme>(v);
}
void EnvironmentManager::SetAppliedBrickTheme(BrickTheme theme) {
    SaveData::SetInt("AppliedBrickTheme", static_cast<int>(theme));
}

// This and the other Show switches are on when nothing is saved, while the Change and Apply
// switches are off.
bool EnvironmentManager::ShowWater() { return SaveData::GetBool("ShowWater", true); }
void EnvironmentManager::SetShowWater(bool on) { SaveData::SetBool("ShowWater", on); }
bool EnvironmentManager::ShowSkyScrapers() { return SaveData::GetBool("ShowSkyScrapers", true); }
void EnvironmentManager::SetShowSkyScrapers(bool on) { SaveData::SetBool("ShowSkyScrapers", on); }
bool EnvironmentManager::ShowSky() { return SaveData::GetBool("ShowSky", true); }
void EnvironmentManager::SetShowSky(bool on) { SaveData::SetBool("ShowSky", on); }
bool EnvironmentManager::ShowOceanFloor() { return SaveData::GetBool("ShowOceanFloor", true); }
void EnvironmentManager::SetShowOceanFloor(bool on) { SaveData::SetBool("ShowOceanFloor", on); }
bool EnvironmentManager::ShowSand() { return SaveData::GetBool("ShowSand", true); }
void EnvironmentManager::SetShowSand(bool on) { SaveData::SetBool("ShowSand", on); }

Color EnvironmentManager::EmptyEnvironmentColor() {
    // With nothing saved the colour is 008800; black is for saved text that cannot be read.
    return ReadColor("EmptyEnvironmentColor", "008800", Color::Black());
}
void EnvironmentManager::SetEmptyEnvironmentColor(const Color& c) {
    SaveData::SetString("EmptyEnvironmentColor", c.ToHtmlRGB());
}
bool EnvironmentManager::ChangeGroundColor() { return SaveData::GetBool("ChangeGroundColor", false); }
void EnvironmentManager::SetChangeGroundColor(bool on) { SaveData::SetBool("ChangeGroundColor", on); }
Color EnvironmentManager::GroundColor() { return ReadColor("GroundColor", "FFFFFF", Color::White()); }
void EnvironmentManager::SetGroundColor(const Color& c) { SaveData::SetString("GroundColor", c.ToHtmlRGB()); }
bool EnvironmentManager::ChangeSandColor() { return SaveData::GetBool("ChangeSandColor", false); }
void EnvironmentManager::SetChangeSandColor(bool on) { SaveData::SetBool("ChangeSandColor", on); }
Color EnvironmentManager::SandColor() { return ReadColor("SandColor", "FFFFFF", Color::White()); }
// The last two of the eight digits hold the alpha, so the sand's transparency is saved as well.
void EnvironmentManager::SetSandColor(const Color& c) { SaveData::SetString("SandColor", ToHtmlRGBA(c)); }
bool EnvironmentManager::ChangeGroundTexture() { return SaveData::GetBool("ChangeGroundTexture", false); }
void EnvironmentManager::SetChangeGroundTexture(bool on) { SaveData::SetBool("ChangeGroundTexture", on); }
int EnvironmentManager::GroundTexture() { return SaveData::GetInt("GroundTexture", 0); }
void EnvironmentManager::SetGroundTexture(int texture) { SaveData::SetInt("GroundTexture", texture); }

// ---- themes ----

game::LevelTheme* EnvironmentManager::CurrentTheme() const {
    GameParams* params = GameParams::Instance();
    if (!params || params->levelThemes.empty()) return nullptr;
    if (ApplyLevelTheme()) {
        int i = AppliedThemeIndex();
        if (i >= 0 && i < static_cast<int>(params->levelThemes.size()))
            return params->levelThemes[static_cast<size_t>(i)];
        // An index outside the list, such as 6 with four themes, is logged and falls through to
        // the level's theme.
        engine::Debug::LogErrorFormat("AppliedThemeIndex {0} is not a theme of the list; using the level's theme", i);
    }
    return params->GetLevelTheme(currentLevel ? currentLevel->Value() : 0);
}

const EnvironmentManager::ThemeSettings* EnvironmentManager::AppliedThemeSettings() const {
    LevelTheme wanted = AppliedTheme();
    for (const ThemeSettings& s : themeSettings)
        if (s.theme == wanted) return &s;
    return nullptr;
}

const EnvironmentManager::BrickThemeSettings* EnvironmentManager::AppliedBrickThemeSettings() const {
    BrickTheme wanted = AppliedBrickTheme();
    for (const BrickThemeSettings& s : brickThemeSettings)
        if (s.theme == wanted) return &s;
    return nullptr;
}

std::shared_ptr<engine::Material> EnvironmentManager::GroundMaterial() const {
    // Only a missing entry falls back to the manager's own material: an entry whose groundMaterial
    // is null is returned as it is.
    if (ApplyLevelTheme())
        if (const ThemeSettings* s = AppliedThemeSettings()) return s->groundMaterial;
    return groundMaterial;
}

void EnvironmentManager::ApplyCurrentTheme() {
    game::LevelTheme* theme = CurrentTheme();
    if (!theme) return;
    engine::RenderSettings::skybox = theme->skybox;
    engine::RenderSettings::fogColor = theme->fogColor;
}

Level* EnvironmentManager::CurrentLevelSettings() const {
    GameParams* params = GameParams::Instance();
    if (!params || params->levels.empty()) return nullptr;
    return params->GetLevel(currentLevel ? currentLevel->Value() : 0);
}

EnvironmentType EnvironmentManager::CurrentEnvironment() const {
    Level* level = CurrentLevelSettings();
    return level ? level->environmentType : EnvironmentType::Land;
}

// ---- level start ----

void EnvironmentManager::Start() {
    if (waterWaterLevel)
        if (auto* r = waterWaterLevel->GetComponentInChildren<engine::Renderer>(true)) _waterMaterial = r->material();

    // Land leaves the ocean floor untouched, and Sky leaves both waters and the floor as the scene
    // has them.
    switch (CurrentEnvironment()) {
        case EnvironmentType::Land:
            SetActive(waterLandLevel, ShowWater());
            SetActive(waterWaterLevel, false);
            break;
        case EnvironmentType::Water:
            SetActive(waterWaterLevel, ShowWater());
            SetActive(waterLandLevel, false);
            SetActive(oceanFloor, ShowOceanFloor());
            break;
        case EnvironmentType::Sky: break;
    }
    SetActive(skyScrapers, ShowSkyScrapers());
    // Has to come before the ShowSky block, which replaces the theme's skybox; the other way round
    // the theme would put its own sky back.
    ApplyCurrentTheme();

    if (!ShowSky()) {
        // This writes into the blackSky material itself, not a copy, which is why
        // OnSingletonDestroy resets it.
        if (blackSky) blackSky->SetColorMain(EmptyEnvironmentColor());
        engine::RenderSettings::skybox = blackSky;
        engine::RenderSettings::subtractiveShadowColor = Color::Black();
        engine::RenderSettings::ambientMode = engine::AmbientMode::Flat;
        engine::RenderSettings::ambientLight = Color::White();
        engine::RenderSettings::ambientEquatorColor = Color::White();
        engine::RenderSettings::ambientGroundColor = Color::White();
        engine::RenderSettings::ambientSkyColor = Color::White();
        engine::RenderSettings::fog = false;
    }
    // Texture goes before colour: it can delete or create path meshes, and ApplyGroundColor
    // recolours whatever path renderer a block has at that moment.
    ApplyGroundTexture();
    ApplyGroundColor();
    ApplySand();
}

void EnvironmentManager::ApplyGroundTexture() {
    if (!ChangeGroundTexture()) return;
    const int texture = GroundTexture();
    // 0 stands for the ground mesh and 1 for water borders; any other number leaves the blocks and
    // both waters as they are.
    if (texture != 0 && texture != 1) return;
    for (TrackBlock* block : engine::World::Get().FindObjectsOfType<TrackBlock>()) {
        if (texture == 1) {
            block->DeletePathMesh();
            block->CreateWaterPathBorders(waterPathBorders);
        } else {
            block->DeletePathBorders();
            block->CreatePathMesh(GroundMaterial(), groundMesh);
        }
    }
    // Overrides the choice made from the environment type: with water shown, a Land level with
    // texture 1 ends up with waterWaterLevel active and waterLandLevel hidden.
    SetActive(waterLandLevel, texture == 0 && ShowWater());
    SetActive(waterWaterLevel, texture == 1 && ShowWater());
}

void EnvironmentManager::ApplyGroundColor() {
    if (!ChangeGroundColor()) return;
    // A forced texture outranks the environment type: with the switch on, texture 0 lets a Water
    // level be coloured, and texture 1 keeps a Land level from it.
    bool ground = ChangeGroundTexture() ? GroundTexture() == 0 : CurrentEnvironment() == EnvironmentType::Land;
    if (!ground) return;
    const Color color = GroundColor();
    for (TrackBlock* block : engine::World::Get().FindObjectsOfType<TrackBlock>())
        if (engine::Material* m = OwnMaterial(block->PathMeshRenderer())) m->SetColorMain(color);
}

void EnvironmentManager::ApplySand() {
    if (!sand) return;
    // The colour below is set even when the sand is hidden, so it is already in place if something
    // shows the sand later.
    sand->gameObject()->SetActive(ShowSand());
    if (ChangeSandColor())
        if (engine::Material* m = OwnMaterial(sand.get())) m->SetColorMain(SandColor());
}

void EnvironmentManager::OnSingletonDestroy() {
    // Puts black back in the material that Start may have recoloured, so the colour does not
    // outlive this manager.
    if (blackSky) blackSky->SetColorMain(Color::Black());
}

}  // namespace game
