#pragma once
// A text label bound to a data-bank value, either a value asset (Bank) or a keyed accessor
// (Accessor). It shows the value through the format found in its own authored text ("{0}",
// "x{0}", "{0} gems") and follows every change, counting toward the new value with a tween
// when `animate` is on (changes before the label has started are shown at once).
#include <cmath>
#include <optional>
#include <string>

#include "game/foundation/ScriptableData.h"
#include "platform/loop/MonoBehaviour.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Text.h"

namespace game {

enum class DataMode { Bank = 0, Accessor = 1 };

template <class TData, class TAccessor, class TValue>
class DataText : public engine::MonoBehaviour {
public:
    ENGINE_REFERENCES(engine::MonoBehaviour, Text)
    // A running count animation; a copy of the label never shares the original's.
    struct TweenSlot {
        engine::Tween tween;
        TweenSlot() = default;
        TweenSlot(const TweenSlot&) {}
        TweenSlot& operator=(const TweenSlot&) { return *this; }
    };

    bool HasStarted = false;
    TweenSlot Tw;
    TValue CurrentValue{};
    engine::Ref<engine::Text> Text;
    std::string Format;
    DataMode mode = DataMode::Bank;
    TData* data = nullptr;  // value assets live for the process
    std::optional<TAccessor> accessor;
    bool animate = false;
    FloatScriptableData* animateDuration = nullptr;

    bool IsBank() const { return mode == DataMode::Bank; }
    bool IsAccessor() const { return mode == DataMode::Accessor; }

    void SetData(TData* d) {
        KillTween();
        StopListenValue();
        mode = DataMode::Bank;
        data = d;
        accessor.reset();
        if (!d) {
            CurrentValue = TValue{};
            return;
        }
        d->AddOnValueChange(this, &DataText::OnValueChanged);
        TValue v{};
        if (d->TryGetValue(v)) UpdateText(v);
    }

    // Keeps its own copy of the accessor: the key is what binds it.
    void SetAccessor(const TAccessor* a) {
        std::optional<TAccessor> next;  // copied first: `a` may be this label's own accessor
        if (a) next = *a;
        KillTween();
        StopListenValue();
        mode = DataMode::Accessor;
        data = nullptr;
        accessor = std::move(next);
        if (!accessor) {
            CurrentValue = TValue{};
            return;
        }
        accessor->AddOnValueChange(this, &DataText::OnValueChanged);
        TValue v{};
        if (accessor->TryGetValue(v)) UpdateText(v);
    }
    void SetAccessor(const TAccessor& a) { SetAccessor(&a); }

    virtual void StopListenValue() {
        if (data) data->RemoveOnValueChange(this, &DataText::OnValueChanged);
        if (accessor) accessor->RemoveOnValueChange(this, &DataText::OnValueChanged);
    }

    void Awake() override {
        Text = GetComponent<engine::Text>();
        if (Text) Format = Text->text;
        if (mode == DataMode::Bank && data)
            SetData(data);
        else if (mode == DataMode::Accessor && accessor && !accessor->dataKey.empty())
            SetAccessor(&*accessor);
    }
    void Start() override { HasStarted = true; }
    void OnDestroy() override {
        KillTween();
        StopListenValue();
    }

    virtual void OnValueChanged(TValue v) {
        KillTween();
        if (!HasStarted || !animate) {
            UpdateText(v);
            return;
        }
        float duration = 0.f;
        if (animateDuration) animateDuration->TryGetValue(duration);
        Tw.tween = CreateAnimateTween(CurrentValue, v, duration);
        std::uint64_t id = Tw.tween.id;
        engine::Ref<DataText> self = this;
        Tw.tween.OnComplete([self, id] {
            if (DataText* t = self.get(); t && t->Tw.tween.id == id) t->Tw.tween = engine::Tween();
        });
    }

    virtual void UpdateText(TValue v) {
        UpdateCurrentValue(v);
        if (Text) Text->text = engine::FormatCaption(Format, CurrentValue);
    }
    virtual engine::Tween CreateAnimateTween(TValue start, TValue end, float duration) = 0;
    virtual void UpdateCurrentValue(TValue v) { CurrentValue = v; }

private:
    void KillTween() {
        Tw.tween.Kill();
        Tw.tween = engine::Tween();
    }
};

}  // namespace game
