/*
 * Builds the ad layer's screen objects: one canvas carrying the manager, with the ad areas, the
 * exit dialog and the tip as children. BuildNativeAdManger creates the canvas and the manager
 * first, then passes the canvas transform to each builder and stores the results in the manager's
 * fields, all within one awake batch. The banner strip is the exception: it joins the hierarchy
 * but is not stored in the manager. The exit panel and the tip come back inactive, so whoever
 * shows them has to activate them.
 */
#include "content/ads/AdsContent.h"

#include "content/ui/DialogWidgets.h"
#include "game/ads/NativeAdManger.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIObjects.h"

namespace content::ads {
using game::IntScriptableData;
using game::NativeAdManger;

namespace {
using dialog::Caption;
using engine::Color;
using engine::Vector2;

// Fixes the size and text size so that the dialog's two buttons match. At x = -200 and x = 200
// they are 400 units apart, so a width of 340 leaves a gap of 60.
engine::Button* AddButton(engine::Transform* parent, const char* name, const std::string& caption, Vector2 position,
                          Color color) {
    return dialog::FlatButton(parent, name, caption, position, Vector2(340, 130), 52, color);
}
}  // namespace

engine::GameObject* BuildExitPanel(engine::Transform* parent, NativeAdManger* manager) {
    auto* panel = engine::CreateUIObject("ExitPanel", parent);
    panel->StretchToParent();
    // The dimmed backdrop takes every tap meant for the paused game.
    panel->gameObject()->AddComponent<engine::Image>()->color = Color(0, 0, 0, 0.65f);

    auto* box =
        engine::CreateUIObject("Box", panel->transform(), Vector2(0.5f, 0.5f), Vector2(880, 560), Vector2(0, 120));
    box->gameObject()->AddComponent<engine::Image>()->color = Color(0.16f, 0.18f, 0.24f, 1);
    auto* title =
        engine::CreateUIObject("Title", box->transform(), Vector2(0.5f, 1), Vector2(800, 200), Vector2(0, -40));
    Caption(title->transform(), "确定要退出游戏吗？", 60, Color::White());

    engine::Button* quit =
        AddButton(box->transform(), "QuitButton", "退出游戏", Vector2(-200, -140), Color(0.78f, 0.26f, 0.22f, 1));
    engine::Button* stay =
        AddButton(box->transform(), "ContinueButton", "继续游戏", Vector2(200, -140), Color(0.24f, 0.62f, 0.3f, 1));
    // Without a manager the buttons are still built but get no handler here, so the panel can be
    // made on its own.
    if (manager) {
        quit->onClick.Add(manager, &NativeAdManger::OnCloseGame);
        stay->onClick.Add(manager, &NativeAdManger::OnCloseExit);
    }
    panel->gameObject()->SetActive(false);
    return panel->gameObject();
}

engine::GameObject* BuildTipTemplate(engine::Transform* parent) {
    auto* tip = engine::CreateUIObject("Tip", parent, Vector2(0.5f, 0.5f), Vector2(900, 120), Vector2(0, 0));
    auto* image = tip->gameObject()->AddComponent<engine::Image>();
    image->color = Color(0.05f, 0.05f, 0.08f, 0.8f);
    // The tip floats over other controls, so its backdrop must not catch touches meant for what
    // lies beneath.
    image->raycastTarget = false;
    // Creates the text child that BuildNativeAdManger later finds and stores as tip_txt.
    Caption(tip->transform(), "", 46, Color::White());
    tip->gameObject()->SetActive(false);
    return tip->gameObject();
}

engine::RectTransform* BuildNativeAdArea(engine::Transform* parent) {
    // The screens it opens with keep their buttons above it (the lowest sit 440 units below the centre).
    auto* area = engine::CreateUIObject("ysPlane", parent, Vector2(0.5f, 0), Vector2(1000, kNativeAdHeight),
                                        Vector2(0, kBannerHeight + 10));
    // The vertical offset from the bottom anchor is 1080 * 50 / 360 + 10 = 160 units: the banner's
    // 150 and a gap of 10.
    return area;
}

engine::RectTransform* BuildPushViewArea(engine::Transform* parent) {
    // Right of the monster on the title screen, clear of the logo and the settings buttons.
    return engine::CreateUIObject("m_push", parent, Vector2(1, 0.5f), Vector2(240, 240), Vector2(-30, 20));
}

engine::RectTransform* BuildBannerArea(engine::Transform* parent) {
    auto* area = engine::CreateUIObject("BannerArea", parent, Vector2(0.5f, 0), Vector2(0, kBannerHeight));
    area->anchorMin = Vector2(0, 0);
    area->anchorMax = Vector2(1, 0);
    area->pivot = Vector2(0.5f, 0);
    // With the anchors spread from 0 to 1 horizontally, a width delta of 0 means exactly the
    // parent's width. The vertical anchors coincide, so the height is the plain value, 150; with
    // the pivot at the bottom the strip covers 0 to 150.
    area->sizeDelta = Vector2(0, kBannerHeight);
    area->SetAnchoredPosition(Vector2(0));
    return area;
}

NativeAdManger* BuildNativeAdManger(IntScriptableData* currentLevel) {
    // Wired before any Awake runs, so the manager wakes with its references set.
    engine::World::Get().BeginAwakeBatch();
    engine::Canvas* canvas = engine::CreateCanvas("NativeAdManger", kAdCanvasSortingOrder);
    canvas->screenMatchMode = engine::ScreenMatchMode::Expand;
    canvas->fitSafeArea = true;
    engine::Transform* root = canvas->transform();
    auto* manager = canvas->gameObject()->AddComponent<NativeAdManger>();
    manager->currentLevelData = currentLevel;
    manager->ysPlane = BuildNativeAdArea(root);
    manager->m_push = BuildPushViewArea(root);
    BuildBannerArea(root);
    manager->exitPanel = BuildExitPanel(root, manager);
    engine::GameObject* tip = BuildTipTemplate(root);
    manager->p_tip = tip;
    // The tip is already inactive here, so the search has to include inactive objects, which is
    // what the true argument asks for.
    manager->tip_txt = tip->GetComponentInChildren<engine::Text>(true);
    // References have to be set above this call, since waking is held back only until here.
    // Instance is read afterwards, once a surplus copy has had its chance to step aside.
    engine::World::Get().EndAwakeBatch();
    // A copy made while one already lives removes itself: hand back the one that stays.
    return NativeAdManger::Instance();
}

}  // namespace content::ads
