/*
 * Draws the desktop channel's state as widgets on a canvas of its own. Install builds the widgets
 * once; after that each Update asks DesktopChannelBridge what is on screen, switches the panels to
 * match and fills in the ad's texts, countdown and progress. The bridge holds the state and the
 * widgets only mirror it. Buttons therefore change no widget: they pass the press to the bridge,
 * and a later Update shows the outcome. Area ads get their widgets on demand, one per name, kept
 * for reuse.
 */
#include "platform/sdk/overlay/ChannelOverlay.h"

#include <cmath>

#include <fmt/format.h>

#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/sdk/ChannelSdk.h"
#include "platform/sdk/DesktopChannelBridge.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIObjects.h"

namespace engine {
namespace {
// Holds the one overlay for Install and Current; a null here is what makes Install build a new
// one.
Ref<ChannelOverlay>& current() {
    static Ref<ChannelOverlay> r;
    return r;
}

// The installed desktop bridge, without installing one.
DesktopChannelBridge* DesktopBridge() {
    // The cast gives null for a bridge of another type, so callers treat that the same as having
    // no bridge.
    return ChannelSdk::HasBridge() ? dynamic_cast<DesktopChannelBridge*>(&ChannelSdk::Bridge()) : nullptr;
}

// The text stretches over its parent, so the parent's box decides where it sits. It is no raycast
// target, which lets a tap on a caption reach the button or backdrop behind it.
Text* Label(Transform* parent, const char* name, const std::string& caption, int size,
            TextAnchor align = TextAnchor::MiddleCenter) {
    auto* text = CreateUIObject<Text>(name, parent);
    RectTransformOf(text)->StretchToParent();
    text->text = caption;
    text->fontSize = size;
    text->alignment = align;
    text->color = Color::White();
    text->raycastTarget = false;
    return text;
}

// The yellow "广告" mark every simulated ad carries.
void AdMark(Transform* parent, Vector2 corner, Vector2 offset, float scale = 1.f) {
    // Scale applies to the box and the font together: 0.75 gives a 90 x 48 mark with size 30 text.
    auto* mark = CreateUIObject("AdMark", parent, corner, Vector2(120, 64) * scale, offset);
    mark->gameObject()->AddComponent<Image>()->color = Color(1.f, 0.78f, 0.1f, 0.95f);
    mark->gameObject()->GetComponent<Image>()->raycastTarget = false;
    Label(mark->transform(), "Text", "广告", static_cast<int>(40 * scale))->color = Color(0.15f, 0.1f, 0, 1);
}

// Places the button relative to the parent's centre and leaves the click listener to the caller.
Button* DialogButton(Transform* parent, const char* name, const char* caption, Vector2 position, Color color) {
    auto* rect = CreateUIObject(name, parent, Vector2(0.5f, 0.5f), Vector2(320, 120), position);
    rect->gameObject()->AddComponent<Image>()->color = color;
    auto* button = rect->gameObject()->AddComponent<Button>();
    Label(rect->transform(), "Text", caption, 48);
    return button;
}

const char* KindCaption(AdKind kind) {
    switch (kind) {
        case AdKind::RewardedVideo: return "激励视频";
        case AdKind::Plaque: return "插屏广告";
        case AdKind::Banner: return "横幅";
        case AdKind::Native: return "原生广告";
        case AdKind::PushView: return "推送";
    }
    // Reached only by a value outside the cases above; the caption is then the plain word for an
    // ad.
    return "广告";
}
}  // namespace

ChannelOverlay* ChannelOverlay::Current() { return current().get(); }

// A second call returns the overlay already there. The order matters: Build reads the canvas's
// reference resolution, so canvas_ is set first. Build also switches no panel off, so the Update
// at the end hides whatever the bridge is not showing.
ChannelOverlay* ChannelOverlay::Install() {
    if (ChannelOverlay* existing = current().get()) return existing;
    Canvas* canvas = CreateCanvas("ChannelOverlay", kSortingOrder);
    canvas->screenMatchMode = ScreenMatchMode::Expand;  // the whole 1080 x 1920 fits on a wide window too
    World::Get().DontDestroyOnLoad(canvas->gameObject());
    auto* overlay = canvas->gameObject()->AddComponent<ChannelOverlay>();
    overlay->canvas_ = canvas;
    overlay->Build();
    current() = overlay;
    overlay->Update();
    return overlay;
}

// Makes the panels from back to front: area ads, banner, full-screen ad, exit dialog. It must fill
// every reference that Update uses, because with a bridge present Update does not check them for
// null.
void ChannelOverlay::Build() {
    Transform* root = transform();

    // Ads in screen areas and the banner sit below the full-screen ad.
    auto* areas = CreateUIObject("Areas", root);
    areas->StretchToParent();
    areas_ = areas->gameObject();

    auto* banner = CreateUIObject("Banner", root);
    banner->anchorMin = Vector2(0, 0);
    banner->anchorMax = Vector2(1, 0);
    banner->pivot = Vector2(0.5f, 0);
    // The anchors already span the parent's width, so a width of 0 means no difference from it.
    // The height comes from the reference width: 1080 * 50 / 360 = 150 canvas units.
    banner->sizeDelta = Vector2(0, canvas_->referenceResolution.x * kBannerHeightPerWidth);
    banner->SetAnchoredPosition(Vector2(0));
    banner->gameObject()->AddComponent<Image>()->color = Color(0.85f, 0.87f, 0.9f, 1);
    Label(banner->transform(), "Text", "横幅广告 banner", 40)->color = Color(0.2f, 0.2f, 0.25f, 1);
    AdMark(banner->transform(), Vector2(0, 0.5f), Vector2(12, 0), 0.75f);
    banner_ = banner->gameObject();

    auto* full = CreateUIObject("FullScreenAd", root);
    full->StretchToParent();
    auto* backdrop = full->gameObject()->AddComponent<Image>();  // takes every tap under the ad
    // Kept because SyncFullScreen colours it by the kind of ad.
    fullBackdrop_ = backdrop;
    AdMark(full->transform(), Vector2(0, 1), Vector2(40, -60));
    auto* titleBox =
        CreateUIObject("Title", full->transform(), Vector2(0.5f, 0.5f), Vector2(1000, 300), Vector2(0, 120));
    title_ = Label(titleBox->transform(), "Text", "", 64);
    auto* hintBox = CreateUIObject("Hint", full->transform(), Vector2(0.5f, 0.5f), Vector2(1000, 120), Vector2(0, -80));
    hint_ = Label(hintBox->transform(), "Text", "", 44);
    auto* countBox = CreateUIObject("Countdown", full->transform(), Vector2(1, 1), Vector2(260, 90), Vector2(-40, -50));
    countdown_ = Label(countBox->transform(), "Text", "", 48, TextAnchor::MiddleRight);
    auto* bar = CreateUIObject("Progress", full->transform(), Vector2(0.5f, 0), Vector2(1000, 24), Vector2(0, 220));
    auto* barBack = bar->gameObject()->AddComponent<Image>();
    barBack->color = Color(1, 1, 1, 0.2f);
    barBack->raycastTarget = false;
    auto* fill = CreateUIObject<Image>("Fill", bar->transform());
    RectTransformOf(fill)->StretchToParent();
    // A filled image draws only its fillAmount share, so progress needs no resizing.
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    fill->color = Color(1.f, 0.78f, 0.1f, 1);
    fill->raycastTarget = false;
    progress_ = fill;
    Button* close = DialogButton(full->transform(), "CloseButton", "关闭 ✕", Vector2(0, 0), Color(0, 0, 0, 0.6f));
    auto* closeRect = RectTransformOf(close);
    // DialogButton centred the button. With anchors and pivot all in the top-right corner, the
    // offset below is the gap between the screen's corner and the button's own corner.
    closeRect->anchorMin = closeRect->anchorMax = closeRect->pivot = Vector2(1, 1);
    closeRect->sizeDelta = Vector2(240, 100);
    closeRect->SetAnchoredPosition(Vector2(-40, -160));
    close->onClick.AddListener(&ChannelOverlay::PressClose);
    closeButton_ = close->gameObject();
    fullScreen_ = full->gameObject();

    auto* exit = CreateUIObject("ExitDialog", root);
    exit->StretchToParent();
    // Stays a raycast target, like the ad's backdrop, so taps do not reach what lies under the
    // dialog.
    exit->gameObject()->AddComponent<Image>()->color = Color(0, 0, 0, 0.7f);
    auto* box = CreateUIObject("Box", exit->transform(), Vector2(0.5f, 0.5f), Vector2(860, 520), Vector2(0, 80));
    box->gameObject()->AddComponent<Image>()->color = Color(0.97f, 0.97f, 0.97f, 1);
    auto* question = CreateUIObject("Question", box->transform(), Vector2(0.5f, 1), Vector2(800, 260), Vector2(0, -20));
    Label(question->transform(), "Text", "渠道退出\n确定要退出游戏吗？", 52)->color = Color(0.1f, 0.1f, 0.1f, 1);
    // The buttons are 320 wide and centred at -190 and 190, so they leave a gap of 60 between them
    // and 80 to each side of the 860 box.
    DialogButton(box->transform(), "QuitButton", "退出", Vector2(-190, -150), Color(0.8f, 0.25f, 0.2f, 1))
        ->onClick.AddListener([] { AnswerExit(true); });
    DialogButton(box->transform(), "StayButton", "取消", Vector2(190, -150), Color(0.4f, 0.45f, 0.5f, 1))
        ->onClick.AddListener([] { AnswerExit(false); });
    exitDialog_ = exit->gameObject();
}

// Looks the bridge up at the moment of the press, so a press after the desktop bridge is gone does
// nothing. The panel is not hidden here; that follows from the bridge's state in Update.
void ChannelOverlay::PressClose() {
    if (DesktopChannelBridge* bridge = DesktopBridge()) bridge->PressClose();
}

// Passes the answer on, true for quit and false for stay. The dialog closes once the bridge no
// longer reports it as showing.
void ChannelOverlay::AnswerExit(bool quit) {
    if (DesktopChannelBridge* bridge = DesktopBridge()) bridge->AnswerExitDialog(quit);
}

// Reads the whole state afresh each time, so no event from the bridge can be missed. Without a
// desktop bridge every panel goes off.
void ChannelOverlay::Update() {
    DesktopChannelBridge* bridge = DesktopBridge();
    if (!bridge) {
        for (auto* g : {fullScreen_.get(), banner_.get(), exitDialog_.get(), areas_.get()})
            if (g) g->SetActive(false);
        return;
    }
    // Undoes the branch above, which may have switched this root off; the ads under it are
    // switched one by one in SyncAreas.
    areas_->SetActive(true);
    SyncFullScreen(*bridge);
    banner_->SetActive(bridge->bannerShowing());
    exitDialog_->SetActive(bridge->exitDialogShowing());
    SyncAreas(*bridge);
}

// With no ad the panel is hidden and its old texts stay, as they are rewritten before the next ad
// is seen.
void ChannelOverlay::SyncFullScreen(DesktopChannelBridge& bridge) {
    const DesktopChannelBridge::FullScreenAd* ad = bridge.fullScreenAd();
    fullScreen_->SetActive(ad != nullptr);
    if (!ad) return;
    bool video = ad->kind == AdKind::RewardedVideo;
    fullBackdrop_->color = video ? Color(0.12f, 0.1f, 0.28f, 0.97f) : Color(0.3f, 0.14f, 0.08f, 0.97f);
    title_->text = std::string(KindCaption(ad->kind)) + "\n" + ad->name;
    hint_->text = video ? "看完视频即可获得奖励" : "";
    double remaining = bridge.fullScreenRemaining();
    // Rounds up, so 4.2 s left reads 5 and 0 appears only at the end. The tiny subtraction keeps a
    // rounding error just above 5 from reading 6.
    countdown_->text = fmt::format("{} 秒", static_cast<int>(std::ceil(remaining - 1e-6)));
    // With 7.5 s left of 30 the bar is at 0.75. An ad without a length counts as full, which
    // avoids dividing by zero.
    progress_->fillAmount = ad->length > 0 ? static_cast<float>(1.0 - remaining / ad->length) : 1.f;
    closeButton_->SetActive(bridge.closeButtonVisible());
}

// Returns the widget kept under this name, or makes one if there is none or its reference has
// become null. The caption is used only when the widget is made.
RectTransform* ChannelOverlay::AreaWidget(const std::string& name, const std::string& caption) {
    auto it = areaWidgets_.find(name);
    if (it != areaWidgets_.end() && it->second) return it->second.get();
    auto* rect = CreateUIObject("AreaAd:" + name, areas_->transform());
    // Anchored by its bottom-left corner, which is the point SyncAreas computes.
    rect->anchorMin = rect->anchorMax = rect->pivot = Vector2(0, 0);
    auto* image = rect->gameObject()->AddComponent<Image>();
    image->color = Color(0.93f, 0.9f, 0.8f, 0.96f);
    Label(rect->transform(), "Text", caption, 36)->color = Color(0.25f, 0.2f, 0.1f, 1);
    AdMark(rect->transform(), Vector2(0, 1), Vector2(6, -6), 0.6f);
    areaWidgets_[name] = rect;
    return rect;
}

// Widgets whose ad is gone are switched off first but kept in the map. Every ad still showing is
// then placed again, so a moved area or a resized window is followed.
void ChannelOverlay::SyncAreas(DesktopChannelBridge& bridge) {
    for (auto& [name, widget] : areaWidgets_)
        if (widget && !bridge.FindAreaAd(name)) widget->gameObject()->SetActive(false);
    float scale = canvas_->scaleFactor();
    float screenHeight = static_cast<float>(Camera::screenHeight);
    for (const auto& ad : bridge.areaAds()) {
        RectTransform* rect = AreaWidget(ad.name, std::string(KindCaption(ad.kind)) + " " + ad.name);
        rect->gameObject()->SetActive(true);
        // The channel's areas are pixels from the top-left; the canvas counts from the bottom-left.
        float bottom = screenHeight - static_cast<float>(ad.area.y + ad.area.height);
        // Dividing by the scale factor turns pixels into canvas units. In a window 960 high at
        // scale 0.5, an area at y 100 with height 200 has its bottom at 660, which gives 1320
        // units up and a height of 400.
        rect->sizeDelta = Vector2(static_cast<float>(ad.area.width), static_cast<float>(ad.area.height)) / scale;
        rect->SetAnchoredPosition(Vector2(static_cast<float>(ad.area.x), bottom) / scale);
    }
}

// Returns the panel whether or not it is switched on, as do bannerStrip and exitDialog; a caller
// must look at its active state to know what is showing.
GameObject* ChannelOverlay::fullScreenPanel() const { return fullScreen_.get(); }
Button* ChannelOverlay::closeButton() const { return closeButton_ ? closeButton_->GetComponent<Button>() : nullptr; }
Text* ChannelOverlay::countdownText() const { return countdown_.get(); }
GameObject* ChannelOverlay::bannerStrip() const { return banner_.get(); }
GameObject* ChannelOverlay::exitDialog() const { return exitDialog_.get(); }
// A widget kept for reuse but switched off counts as not shown.
GameObject* ChannelOverlay::AreaAdObject(const std::string& name) const {
    auto it = areaWidgets_.find(name);
    if (it == areaWidgets_.end() || !it->second || !it->second->gameObject()->activeSelf()) return nullptr;
    return it->second->gameObject();
}

}  // namespace engine
