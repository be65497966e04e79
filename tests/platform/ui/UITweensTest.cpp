/*
 * Starts tweens on freshly made UI objects, steps frames of 1/60 s, and checks the values midway
 * and at the end. The second test covers the tie between a tween and its component, which serves
 * both to complete the tween and to end it.
 */
#include <gtest/gtest.h>

#include "UIFixture.h"
#include "platform/tween/Shortcuts.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UITweens.h"

using namespace engine;
using testing_support::UIFixture;

namespace {

class UITweens : public UIFixture {};

TEST_F(UITweens, DriveUIPropertiesToTheirEnds) {
    Image* bar = CreateUIObject<Image>("Bar", root(), {0.5f, 0.5f}, {400, 40});
    bar->type = Image::Type::Filled;
    bar->fillAmount = 1;
    Text* label = CreateUIObject<Text>("Label", root());
    CanvasGroup* group = label->gameObject()->AddComponent<CanvasGroup>();
    Slider* gauge = CreateUIObject<Slider>("Gauge", root());
    int changes = 0;
    gauge->onValueChanged.AddListener([&](float) { ++changes; });

    DOFillAmount(bar, 0.25f, 0.15f).SetEase(Ease::Linear);
    DOColor(bar, {1, 0, 0, 1}, 0.3f);
    DOFade(label, 0.f, 0.3f);
    DOFade(group, 0.5f, 0.3f);
    DOAnchorPos(label->rectTransform(), {100, -50}, 0.3f);
    DOValue(gauge, 1.f, 0.3f);
    DOScale(bar->rectTransform(), 2.f, 0.3f);
    // Linear easing puts the fill near 1 - 0.75 * 5/9 = 0.58 here, clear of both bounds even if it
    // runs a frame early or late.
    Step(5);  // 5 of the 9 frames of the fill
    EXPECT_GT(bar->fillAmount, 0.25f);
    EXPECT_LT(bar->fillAmount, 1.f);
    // 0.4 s is 24 frames, more than the 18 that the 0.3 s tweens need, so every value below is
    // final.
    Run(0.4);
    EXPECT_FLOAT_EQ(bar->fillAmount, 0.25f);
    EXPECT_EQ(bar->color, Color(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(label->color.a, 0.f);
    EXPECT_FLOAT_EQ(label->color.r, 1.f) << "a fade leaves the colour";
    EXPECT_FLOAT_EQ(group->alpha, 0.5f);
    EXPECT_EQ(label->rectTransform()->anchoredPosition(), Vector2(100, -50));
    EXPECT_FLOAT_EQ(gauge->value(), 1.f);
    EXPECT_GT(changes, 1) << "the slider reports every step";
    EXPECT_EQ(bar->transform()->localScale(), Vector3(2));
}

TEST_F(UITweens, BoundToTheirComponent) {
    Image* bar = CreateUIObject<Image>("Bar", root());
    DOFillAmount(bar, 0.f, 1.f);
    // Only 3 of about 60 frames have run, so the zero fill below must come from completing the
    // tween, not from time passing.
    Step(3);
    // Completing the tweens on the image (as the evolution bar does before a swap).
    EXPECT_EQ(DOComplete(bar), 1);
    EXPECT_FLOAT_EQ(bar->fillAmount, 0.f);
    DOFillAmount(bar, 1.f, 1.f);
    Object::Destroy(bar->gameObject());
    Step(2);
    Run(1.2);  // the tween dies with the image, nothing touches it
    EXPECT_EQ(DOTween::TotalActiveTweens(), 0);
}

}  // namespace
