#pragma once
// The desktop channel made visible: a canvas above everything the game draws that shows what
// DesktopChannelBridge has on screen. A rewarded video or plaque ad covers the screen (it
// takes every tap) with the "广告" mark, its placement, a countdown and a progress bar, and a
// close button once the channel allows it; the banner fills its strip at the bottom; native
// ads and the push view fill their screen areas; the channel's exit dialog asks to quit or
// stay. The game keeps running underneath. Kept across scene loads; the host installs it once.
#include <map>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace engine {

class Button;
class Canvas;
class DesktopChannelBridge;
class GameObject;
class Image;
class RectTransform;
class Text;

class ChannelOverlay : public Component {
public:
    const char* TypeName() const override { return "ChannelOverlay"; }
    ENGINE_REFERENCES(Component, canvas_, fullScreen_, closeButton_, banner_, exitDialog_, areas_, fullBackdrop_,
                      progress_, title_, countdown_, hint_, areaWidgets_)
    static constexpr int kSortingOrder = 1000;
    // The banner's height for each unit of screen width.
    static constexpr float kBannerHeightPerWidth = 50.f / 360.f;

    // Builds the overlay (once; again after an engine reset) and returns it.
    static ChannelOverlay* Install();
    static ChannelOverlay* Current();

    void Update() override;

    // What it shows (tests, screenshots).
    GameObject* fullScreenPanel() const;
    Button* closeButton() const;
    Text* countdownText() const;
    GameObject* bannerStrip() const;
    GameObject* exitDialog() const;
    // The object drawn for an area ad (null when none is shown).
    GameObject* AreaAdObject(const std::string& name) const;

private:
    void Build();
    void SyncFullScreen(DesktopChannelBridge& bridge);
    void SyncAreas(DesktopChannelBridge& bridge);
    RectTransform* AreaWidget(const std::string& name, const std::string& caption);
    static void PressClose();
    static void AnswerExit(bool quit);

    Ref<Canvas> canvas_;
    Ref<GameObject> fullScreen_, closeButton_, banner_, exitDialog_, areas_;
    Ref<Image> fullBackdrop_, progress_;
    Ref<Text> title_, countdown_, hint_;
    std::map<std::string, Ref<RectTransform>> areaWidgets_;
};

}  // namespace engine
