// NativeAdManger: the floating tip. A copy of the tip template rises, waits, then fades and
// floats away; all of it in real time, so tips also move while the game is paused.
#include "game/ads/NativeAdManger.h"

#include "platform/core/Log.h"
#include "platform/loop/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UITweens.h"

namespace game {
namespace {
constexpr float kRiseTo = 150.f, kRiseSeconds = 0.5f;
constexpr float kLeaveAfter = 0.8f, kLeaveSeconds = 0.8f, kLeaveTo = 350.f, kLeaveAlpha = 0.3f;
}  // namespace

void NativeAdManger::PopTip(const std::string& txt_tip) {
    // The repeat window is measured in real time, like the tip's motion: measured in game
    // time, a paused game would swallow every repeat of the same tip.
    double now = engine::Time::unscaledTime();
    if (txt_tip == cur_tip && now - cur_time < kTipRepeatWindow) return;
    cur_tip = txt_tip;
    // Stamped now as well as when the tip starts to move, so a repeat in the same frame is dropped.
    cur_time = now;
    engine::Debug::Log("Tip: " + txt_tip);
    if (tip_txt) tip_txt->text = txt_tip;
    engine::GameObject* tmpl = p_tip.get();
    if (!tmpl) return;

    engine::GameObject* copy = engine::Instantiate(tmpl, tmpl->transform()->parent());
    copy->SetActive(true);
    engine::RectTransform* rect = copy->GetComponent<engine::RectTransform>();
    if (!rect) {
        engine::Object::Destroy(copy);
        return;
    }
    engine::Ref<engine::GameObject> copyRef = copy;
    engine::Ref<NativeAdManger> self = this;
    engine::DOAnchorPosY(rect, kRiseTo, kRiseSeconds).SetUpdate(true).OnStart([copyRef, self] {
        if (copyRef) copyRef->SetActive(true);
        if (self) self->cur_time = engine::Time::unscaledTime();
    });
    if (auto* image = copy->GetComponent<engine::Image>())
        engine::DOFade(image, kLeaveAlpha, kLeaveSeconds).SetDelay(kLeaveAfter).SetUpdate(true);
    engine::DOAnchorPosY(rect, kLeaveTo, kLeaveSeconds).SetDelay(kLeaveAfter).SetUpdate(true).OnComplete([copyRef] {
        if (copyRef) engine::Object::Destroy(copyRef.get());
    });
}

}  // namespace game
