#pragma once
// The standard easing equations (Penner's set), as tween libraries name them. Each maps a
// normalised time t in [0, 1] to eased progress; 0 maps to 0 and 1 to 1 exactly, and the Back
// and Elastic families overshoot in between.
#include <optional>
#include <string_view>

namespace engine {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

namespace easing {
// The overshoot of the Back family when none is given.
constexpr float kDefaultOvershoot = 1.70158f;

float Evaluate(Ease ease, float t, float overshoot = kDefaultOvershoot);
// "OutQuad" -> Ease::OutQuad (data files name easings this way); empty when unknown.
std::optional<Ease> FromName(std::string_view name);
const char* Name(Ease ease);
}  // namespace easing

}  // namespace engine
