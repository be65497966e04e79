/*
 * Checks who receives a pointer press: a button, whatever covers it, or the game behind the UI.
 * Input is fed in screen pixels and handled when a frame runs, and a gameplay component counts the
 * presses the UI left over, so most tests compare that count with the button clicks. Both counters
 * run on through a test unless it resets them, so the order of the taps matters. The fixture's
 * Play button is present from the start in every test and has to be hidden or moved where it would
 * get in the way.
 */
#include <gtest/gtest.h>

#include "UIFixture.h"
#include "platform/core/World.h"
#include "platform/loop/MonoBehaviour.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/TapArea.h"

using namespace engine;
using testing_support::UIFixture;

namespace {

// Gameplay as the game writes it: a tap is a press the UI did not take.
class GameplayTaps : public MonoBehaviour {
public:
    int taps = 0;
    void Update() override {
        // This works only if the event system has handled the frame's press before Update runs;
        // otherwise a press on a button would be counted here as well.
        if (Input::GetMouseButtonDown(0) && !EventSystem::pointerConsumedThisFrame()) ++taps;
    }
};

class Events : public UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        gameplay = GameObject::Create("Player")->AddComponent<GameplayTaps>();
        // A 300 x 120 button centred at (540, 960).
        button = MakeButton("Play", root(), {0, 0}, clicks);
    }
    // The listener keeps a reference to the counter, so the counter has to live as long as the
    // button, or any copy of it, can be clicked.
    Button* MakeButton(const char* name, Transform* parent, Vector2 pos, int& counter) {
        Image* img = CreateUIObject<Image>(name, parent, {0.5f, 0.5f}, {300, 120}, pos);
        Button* b = img->gameObject()->AddComponent<Button>();
        b->onClick.AddListener([&counter] { ++counter; });
        return b;
    }
    // The middle of the 1080 x 1920 screen. The Play button covers x from 390 to 690 and y from
    // 900 to 1020.
    const Vector2 centre{540, 960};
    // Well below the button's lower edge at y = 900, so only the game is there to take the press.
    const Vector2 empty{540, 200};
    GameplayTaps* gameplay = nullptr;
    Button* button = nullptr;
    int clicks = 0;
};

TEST_F(Events, PressAndReleaseOnAButtonClicksOnce) {
    Tap(centre);
    EXPECT_EQ(clicks, 1);
    // Pressing on it and releasing elsewhere cancels; pressing elsewhere and releasing on it too.
    Tap(centre, empty);
    // A click needs both press and release on the button, so neither of these two taps adds to the
    // count.
    Tap(empty, centre);
    EXPECT_EQ(clicks, 1);
    // Moving a little (inside the button) while pressed still clicks.
    Tap(centre, centre + Vector2(60, 10));
    EXPECT_EQ(clicks, 2);
}

TEST_F(Events, ClickOnUINeverCountsAsAGameplayTap) {
    Tap(centre);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(gameplay->taps, 0);
    Tap(empty);
    EXPECT_EQ(gameplay->taps, 1) << "a tap off the UI is the game's";
    // The flag covers the whole press: press frame, held frames, release frame.
    Input::FeedPointerDown(centre);
    Step();
    EXPECT_TRUE(EventSystem::pointerConsumedThisFrame());
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject());
    Step();
    EXPECT_TRUE(EventSystem::pointerConsumedThisFrame());
    Input::FeedPointerUp(centre);
    Step();
    EXPECT_TRUE(EventSystem::pointerConsumedThisFrame());
    Step();
    // The flag lasts through the release frame and is cleared in the next one, while hovering goes
    // on because the pointer has not moved away.
    EXPECT_FALSE(EventSystem::pointerConsumedThisFrame());
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject()) << "still hovering the button";
}

TEST_F(Events, NonInteractableButtonsTakeThePointerButDoNotClick) {
    // The ways to switch a button off. The lambdas capture nothing, so they convert to plain
    // function pointers.
    struct Case {
        const char* what;
        void (*disable)(Button*);
    } cases[] = {
        {"interactable off", [](Button* b) { b->interactable = false; }},
        {"group not interactable",
         [](Button* b) { b->gameObject()->AddComponent<CanvasGroup>()->interactable = false; }},
        {"component disabled", [](Button* b) { b->SetEnabled(false); }},
    };
    for (const Case& c : cases) {
        clicks = 0;
        // Placed 400 above the centre, it covers y from 1300 to 1420 and stays clear of the Play
        // button.
        Button* b = MakeButton("Greyed", root(), {0, 400}, clicks);
        c.disable(b);
        Tap(centre + Vector2(0, 400));
        EXPECT_EQ(clicks, 0) << c.what;
        EXPECT_EQ(gameplay->taps, 0) << c.what << ": a tap on a greyed-out control is no game tap";
        // The next case puts its button in the same place, so this one has to be out of the way.
        b->gameObject()->SetActive(false);
    }
}

TEST_F(Events, PressScaleShrinksTheButtonWhileHeld) {
    button->pressScale = 0.9f;
    // A starting scale other than 1 shows that the press multiplies it, 2 * 0.9 = 1.8 and 1 * 0.9
    // = 0.9, and that the release brings back the scale from before the press instead of 1.
    button->transform()->SetLocalScale({2, 2, 1});
    Input::FeedPointerDown(centre);
    Step();
    EXPECT_EQ(button->transform()->localScale(), Vector3(1.8f, 1.8f, 0.9f));
    EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Pressed);
    Input::FeedPointerUp(centre);
    Step();
    EXPECT_EQ(button->transform()->localScale(), Vector3(2, 2, 1));
    EXPECT_EQ(clicks, 1);
}

TEST_F(Events, CopiesOfTemplatesWorkOnTheirOwn) {
    // A template in template storage, copied under the canvas as the screens and pools do.
    Scene* live = World::Get().creationScene();
    // Objects are created in the current creation scene, so it is switched for the template only
    // and put back before the copy is made.
    World::Get().SetCreationScene(World::Get().templateScene());
    int templateClicks = 0;
    Button* original = MakeButton("Retry", nullptr, {0, 0}, templateClicks);
    World::Get().SetCreationScene(live);
    Button* copy = Instantiate(original, root());
    // With the Play button hidden, the copy's 4 vertices are the only ones that can be in the draw
    // list.
    button->gameObject()->SetActive(false);
    // Placed by world position (pixels), as a floating damage number is.
    copy->transform()->SetPosition({300, 500, 0});
    EXPECT_EQ(copy->GetComponent<RectTransform>()->anchoredPosition(), Vector2(300 - 540, 500 - 960));
    Tap({300, 500});
    // The copy's listener refers to the same counter as the original's, so a tap on the copy is
    // counted there.
    EXPECT_EQ(templateClicks, 1) << "the copied listener";
    OverlayDrawList list = Draw();
    ASSERT_EQ(list.vertices.size(), 4u) << "the template itself is never drawn";
    // The 300 x 120 copy is centred on (300, 500), so its lower left corner is at 300 - 150 and
    // 500 - 60.
    EXPECT_FLOAT_EQ(list.vertices[0].x, 150);
    EXPECT_FLOAT_EQ(list.vertices[0].y, 440);
}

TEST_F(Events, DisabledButtonShowsItsDisabledColour) {
    // A button added before its image still tints it.
    RectTransform* rt = CreateUIObject("Late Image", root(), {0.5f, 0.5f}, {100, 100}, {0, 600});
    Button* late = rt->gameObject()->AddComponent<Button>();
    Image* img = rt->gameObject()->AddComponent<Image>();
    late->interactable = false;
    // Without a fade the tint reaches its final colour within the single Step below.
    late->colors.fadeDuration = 0;
    Step();
    EXPECT_EQ(img->tint(), late->colors.disabledColor);
    button->colors.disabledColor = {0.5f, 0.5f, 0.5f, 0.5f};
    button->colors.fadeDuration = 0;
    Step();
    // Changing the disabled colour has no effect while the button can still be used.
    EXPECT_EQ(button->targetGraphic->tint(), Color::White());
    button->interactable = false;
    Step();
    EXPECT_EQ(button->targetGraphic->tint(), Color(0.5f, 0.5f, 0.5f, 0.5f));
    OverlayDrawList list = Draw();
    // The Play button was added to the root before the other one, so its quad comes first. 0.5 *
    // 255 = 127.5 rounds to 128.
    EXPECT_EQ(list.vertices[0].r, 128);
    EXPECT_EQ(list.vertices[0].a, 128);
}

TEST_F(Events, ButtonsUnderBlockingOrPassThroughGroups) {
    // A panel on top of the button takes the pointer.
    Image* cover = CreateUIObject<Image>("Cover", root(), {0.5f, 0.5f}, {600, 600});
    // The cover has no click handler, but being the topmost graphic it still takes the press from
    // both the button and the game.
    Tap(centre);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(gameplay->taps, 0);
    // A group that lets the pointer through makes the cover transparent to it.
    CanvasGroup* group = cover->gameObject()->AddComponent<CanvasGroup>();
    group->blocksRaycasts = false;
    Tap(centre);
    EXPECT_EQ(clicks, 1);
    // A button inside such a group is not hit at all: the tap falls through to the game.
    group->blocksRaycasts = true;
    // The cover is hidden so that the button's own group alone decides the last tap.
    cover->gameObject()->SetActive(false);
    button->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    Tap(centre);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(gameplay->taps, 1);
}

TEST_F(Events, HigherCanvasAndLaterSiblingsAreOnTop) {
    int popupClicks = 0, laterClicks = 0;
    Canvas* popup = CreateCanvas("Popup", 5);
    MakeButton("Popup Button", popup->transform(), {0, 0}, popupClicks);
    // Three buttons now share one spot. This one is created after the popup's, so the popup can
    // win only through its canvas order.
    MakeButton("Later Sibling", root(), {0, 0}, laterClicks);
    Tap(centre);
    EXPECT_EQ(popupClicks, 1);
    popup->gameObject()->SetActive(false);
    Tap(centre);
    EXPECT_EQ(laterClicks, 1);
    EXPECT_EQ(clicks, 0);
}

TEST_F(Events, MasksClipThePointer) {
    RectTransform* viewport = CreateUIObject("Viewport", root(), {0.5f, 0.5f}, {100, 100});
    viewport->gameObject()->AddComponent<RectMask2D>();
    // The button keeps its local placement, and the viewport shares the root's centre, so the
    // button does not move on screen.
    button->transform()->SetParent(viewport->transform(), false);
    // x = 660 is inside the button, which ends at 690, but outside the mask, which ends at 590.
    // The press falls through to the game.
    Tap(centre + Vector2(120, 0));  // on the button, outside the mask
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(gameplay->taps, 1);
    // x = 580 is inside both.
    Tap(centre + Vector2(40, 0));
    EXPECT_EQ(clicks, 1);
}

TEST_F(Events, TapAreaRaisesItsCallbackOnPress) {
    int started = 0;
    TapArea* area = CreateUIObject<TapArea>("Tap To Start", root());
    area->onTap.AddListener([&] { ++started; });
    Step();
    EXPECT_EQ(area->rectTransform()->screenRect(), Rect(0, 0, 1080, 1920)) << "it covers its parent";
    Input::FeedPointerDown(empty);
    Step();
    EXPECT_EQ(started, 1) << "raised on the press, not the release";
    Input::FeedPointerUp(empty);
    Step(2);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(gameplay->taps, 0) << "the tap that starts the game is not also a punch";
    // The count is taken with the area active and compared with the count without it; equal counts
    // mean that it adds no quads.
    size_t drawnWithArea = Draw().indices.size();
    area->gameObject()->SetActive(false);
    EXPECT_EQ(Draw().indices.size(), drawnWithArea) << "invisible";
    Tap(empty);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(gameplay->taps, 1);
}

TEST_F(Events, ADestroyedButtonDuringItsPressIsHarmless) {
    Input::FeedPointerDown(centre);
    Step();
    // The target goes away between press and release. A frame runs with the pointer still down,
    // and the later release must neither click nor fail on the object that is gone.
    Object::Destroy(button->gameObject());
    Step();
    Input::FeedPointerUp(centre);
    Step(2);
    EXPECT_EQ(clicks, 0);
}

}  // namespace
