// The sheet's properties: "Environment", "Camera", "UI", "Ads" and "Save".
#include "game/debug/DebugOptions.h"

#include "game/ads/InterstitialManager.h"
#include "game/debug/UACameras.h"
#include "game/meta/CurrencyManager.h"
#include "game/meta/MetaAssets.h"
#include "game/meta/PlayerMetaSave.h"
#include "game/persistence/UAParams.h"
#include "game/ui/UIManager.h"
#include "game/world/EnvironmentManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace game {
namespace {
// "RRGGBB" from the console: '#' is prepended and the text parsed as an HTML colour; a
// malformed text leaves the colour as it was.
template <class Write>
void WriteHex(const std::string& hex, Write write) {
    engine::Color c;
    // The empty test comes first because hex[0] is read next. "FF8800" is parsed as "#FF8800",
    // while a text that already starts with '#' is refused. `write` runs only after a successful
    // parse, so the setter never sees a half-read colour.
    if (hex.empty() || hex[0] == '#' || !engine::Color::TryParseHtml("#" + hex, c)) return;
    write(c);
}

// Flips the active flag of the UI manager's child with this name. Nothing happens when there is no
// UI manager or no such child.
void ToggleUiChild(const char* name) {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    if (engine::Transform* child = ui->transform()->Find(name))
        child->gameObject()->SetActive(!child->gameObject()->activeSelf());
}
}  // namespace

// ---- Environment ----

std::string DebugOptions::EmptyEnvironmentColor() { return EnvironmentManager::EmptyEnvironmentColor().ToHtmlRGB(); }
// This setter and the two other colour setters differ only in the EnvironmentManager function they
// hand to WriteHex.
void DebugOptions::SetEmptyEnvironmentColor(const std::string& hex) {
    WriteHex(hex, [](const engine::Color& c) { EnvironmentManager::SetEmptyEnvironmentColor(c); });
}
std::string DebugOptions::GroundColor() { return EnvironmentManager::GroundColor().ToHtmlRGB(); }
void DebugOptions::SetGroundColor(const std::string& hex) {
    WriteHex(hex, [](const engine::Color& c) { EnvironmentManager::SetGroundColor(c); });
}
std::string DebugOptions::SandColor() { return EnvironmentManager::SandColor().ToHtmlRGB(); }
void DebugOptions::SetSandColor(const std::string& hex) {
    WriteHex(hex, [](const engine::Color& c) { EnvironmentManager::SetSandColor(c); });
}

// The value is stored before the notice goes out, so a listener that reads it back gets the new
// one.
void DebugOptions::SetChangeGroundTexture(bool on) {
    EnvironmentManager::SetChangeGroundTexture(on);
    OnPropertyChanged("ChangeGroundTexture");
}

void DebugOptions::SetGroundTexture(int texture) {
    EnvironmentManager::SetGroundTexture(texture);
    OnPropertyChanged("GroundTexture");
}

// Empty while the texture switch is off, as the stored number is then not applied; otherwise 0
// reads "Ground" and any other number "Water".
std::string DebugOptions::GroundTextureType() {
    if (!EnvironmentManager::ChangeGroundTexture()) return "";
    return EnvironmentManager::GroundTexture() == 0 ? "Ground" : "Water";
}

// ---- Camera ----

void DebugOptions::SetUAUseMenuCamera(bool on) {
    // Saved first and without conditions, so the choice is kept even when there is no UACameras
    // object to apply it to.
    SaveData::SetBool("UAUseMenuCamera", on);
    if (UACameras* cameras = UACameras::Instance()) cameras->EnableMenuCamera(on);
    OnPropertyChanged("UAUseMenuCamera");
}

// Falls back to "Default" while no UACameras object exists.
std::string DebugOptions::UACurrentGameCamera() {
    UACameras* cameras = UACameras::Instance();
    return cameras ? cameras->CurrentGameCamera() : "Default";
}

// Shared by the five camera buttons: the action name selects the event in UAParams and is also the
// property name in the notification. A new camera needs a branch here as well as its own button.
void DebugOptions::RaiseCameraEvent(const char* action) {
    UAParams* ua = UAParams::Instance();
    ScriptableEvent<>* event = nullptr;
    if (ua) {
        // Made a std::string so that == compares the characters; on two const char pointers it
        // would compare addresses.
        const std::string name = action;
        if (name == "DefaultCamera")
            event = ua->defaultCamera;
        else if (name == "Fat2FitCamera")
            event = ua->fat2FitCamera;
        else if (name == "BridgeCenterCamera")
            event = ua->bridgeCenterCamera;
        else if (name == "TopViewCamera")
            event = ua->topViewCamera;
        else if (name == "MoreDistanceCamera")
            event = ua->moreDistanceCamera;
    }
    // The event stays null without UAParams, with an unknown name or when the chosen field is
    // empty. The notification below is sent even then.
    if (event) event->Invoke();
    OnPropertyChanged(action);
}

// The text must match a branch of RaiseCameraEvent exactly, or no camera event is raised.
void DebugOptions::DefaultCamera() { RaiseCameraEvent("DefaultCamera"); }
void DebugOptions::Fat2FitCamera() { RaiseCameraEvent("Fat2FitCamera"); }
void DebugOptions::BridgeCenterCamera() { RaiseCameraEvent("BridgeCenterCamera"); }
void DebugOptions::TopViewCamera() { RaiseCameraEvent("TopViewCamera"); }
void DebugOptions::MoreDistanceCamera() { RaiseCameraEvent("MoreDistanceCamera"); }

// ---- UI, Ads, Save ----

void DebugOptions::ToggleTopUI() { ToggleUiChild("Top"); }
// The child is found by its name in the scene, so renaming it there leaves this button without
// effect.
void DebugOptions::ToggleMessagesUI() { ToggleUiChild("Messages"); }
void DebugOptions::ToggleWinScreen() {
    if (UIManager* ui = UIManager::Instance()) ui->ToggleWinScreen();
}
void DebugOptions::ToggleLoseScreen() {
    if (UIManager* ui = UIManager::Instance()) ui->ToggleLoseScreen();
}

void DebugOptions::SetUAShowInterstitials(bool on) {
    SaveData::SetBool("UAShowInterstitials", on);
    // The saved value is kept either way; the running manager is told only if there is one.
    if (InterstitialManager* manager = InterstitialManager::Instance()) manager->SetInterstitialsEnabled(on);
}

// The live currency object comes first, and the saved total is used while the manager or its
// currency is absent.
int DebugOptions::Gems() {
    CurrencyManager* currency = CurrencyManager::Instance();
    if (currency && currency->currency) return currency->currency->Value();
    return SaveData::GetInt(CurrencyManager::kTotalMoneyKey, 0);
}

// Negative amounts become 0, so -50 stores 0. The choice between live currency and save key is the
// same as in Gems, so the next read looks where this wrote.
void DebugOptions::SetGems(int gems) {
    if (gems < 0) gems = 0;
    CurrencyManager* currency = CurrencyManager::Instance();
    if (currency && currency->currency)
        currency->currency->SetValue(gems);
    else
        SaveData::SetInt(CurrencyManager::kTotalMoneyKey, gems);
}

void DebugOptions::ResetSave() {
    // The sheet's own switches are stored in SaveData too, so they fall back to their defaults
    // along with the progress.
    SaveData::DeleteAll();
    if (MetaAssets* meta = MetaAssets::Instance()) meta->Reset();
    if (PlayerMetaSave* save = PlayerMetaSave::Instance()) save->Reset();
}

void DebugOptions::UnlockAll() {
    // Does nothing while MetaAssets is not there.
    if (MetaAssets* meta = MetaAssets::Instance()) meta->UnlockAll();
}

}  // namespace game
