/*
 * Gives typed and untyped access to values held in shared stores. Each accessor works out the
 * asset's key and passes the call to DataProvider<T>, or to RawDataProvider for boxed subscribers.
 * Enable seeds the store with the authored value and registers a callback that copies typed
 * changes to the raw side, so raw subscribers depend on Enable having run. The named classes at
 * the end fix the value type.
 */
#pragma once
// Observable values as named data assets. The asset is only a handle: the value and its
// subscribers live in the process-wide stores under the asset's key (its name, unless
// UseNameAsKey is off). An accessor with the same key text reaches the same value.
#include <string>

#include "game/foundation/DataProvider.h"
#include "platform/core/Assets.h"

namespace game {

class ReferenceBase : public engine::Asset {
public:
    bool UseNameAsKey = true;
    // Worked out anew on each call, so changing the name or the flag after subscribing sends later
    // calls, removals included, to a different key. With the flag off the key comes from the
    // object itself, which keeps two assets of the same name apart.
    virtual DataKey Key() const { return UseNameAsKey ? DataKey(name) : DataKey::ForObject(this); }
    virtual std::string KeyName() const { return name; }
};

template <class T = void>
class ScriptableData;

// The untyped view of a value.
template <>
class ScriptableData<void> : public ReferenceBase {
public:
    bool SaveRuntimeEditorChanges = false;
    bool AllowChangesInDrawer = true;
    virtual Boxed RawValue() const = 0;
    void AddOnRawValueChange(const engine::Callback<Boxed>& cb) { RawDataProvider::RegisterOnValueChange(Key(), cb); }
    void RemoveOnRawValueChange(const engine::Callback<Boxed>& cb) {
        RawDataProvider::UnregisterOnValueChange(Key(), cb);
    }
    std::string ToString() const {
        Boxed b = RawValue();
        return b.ToString();
    }
    // Pushes the authored value into the store and mirrors changes to the raw channel.
    virtual void Enable() = 0;
};

template <class T>
class ScriptableData : public ScriptableData<void> {
public:
    using ValueType = T;
    // The authored value; it takes effect only when Enable copies it to the store, and SetValue
    // leaves it unchanged.
    T m_editorValue{};

    const char* TypeName() const override { return "ScriptableData"; }
    // Returns an empty box when the store has no value under the key, so a missing value can be
    // told from a default one such as 0.
    Boxed RawValue() const override {
        T v{};
        return TryGetValue(v) ? Boxed::Of(v) : Boxed();
    }
    virtual T Value() const { return DataProvider<T>::GetValue(Key()); }
    virtual void SetValue(const T& v) { DataProvider<T>::SetValue(Key(), v); }
    virtual void AddOnValueChange(const engine::Callback<T>& cb) { DataProvider<T>::RegisterOnValueChange(Key(), cb); }
    virtual void RemoveOnValueChange(const engine::Callback<T>& cb) {
        DataProvider<T>::UnregisterOnValueChange(Key(), cb);
    }
    template <class C, class M>
    void AddOnValueChange(C* target, M method) {
        // Goes through the virtual single-callback overload, so a subclass that overrides that one
        // handles these subscriptions too.
        AddOnValueChange(engine::Callback<T>(target, method));
    }
    template <class C, class M>
    void RemoveOnValueChange(C* target, M method) {
        // Builds a fresh callback instead of using a kept handle, so pass the same target and
        // method that were used to subscribe.
        RemoveOnValueChange(engine::Callback<T>(target, method));
    }
    virtual bool TryGetValue(T& out) const { return DataProvider<T>::TryGetValue(Key(), out); }

    // The asset-enabled hook: the authored value becomes the current one.
    void Enable() override {
        // Replaces whatever is stored under the key, so enabling the asset again discards a value
        // set at run time.
        DataProvider<T>::SetValue(Key(), m_editorValue);
        DataProvider<T>::RegisterOnValueChange(Key(),
                                               engine::Callback<T>(this, &ScriptableData::Internal_RawEventCallback));
    }

private:
    // Runs as a subscriber of the typed store, so it also forwards changes made through another
    // accessor with the same key.
    void Internal_RawEventCallback(T v) { RawDataProvider::SetValue(Key(), Boxed::Of(v)); }
};

// This and the types below are concrete forms of the template; each reports its own type name,
// where the template answers "ScriptableData" for every T.
class IntScriptableData : public ScriptableData<int> {
public:
    const char* TypeName() const override { return "IntScriptableData"; }
};
class FloatScriptableData : public ScriptableData<float> {
public:
    const char* TypeName() const override { return "FloatScriptableData"; }
};
class BoolScriptableData : public ScriptableData<bool> {
public:
    const char* TypeName() const override { return "BoolScriptableData"; }
};
class StringScriptableData : public ScriptableData<std::string> {
public:
    const char* TypeName() const override { return "StringScriptableData"; }
    template <class O>
    void FromObject(const O& obj) {
        // Stores the text form of the object through SetValue, the same path as a direct
        // assignment.
        SetValue(ToText(obj));
    }
};
class DoubleScriptableData : public ScriptableData<double> {
public:
    const char* TypeName() const override { return "DoubleScriptableData"; }
};
class Vector2ScriptableData : public ScriptableData<engine::Vector2> {
public:
    const char* TypeName() const override { return "Vector2ScriptableData"; }
};
class Vector3ScriptableData : public ScriptableData<engine::Vector3> {
public:
    const char* TypeName() const override { return "Vector3ScriptableData"; }
};
class QuaternionScriptableData : public ScriptableData<engine::Quaternion> {
public:
    const char* TypeName() const override { return "QuaternionScriptableData"; }
};

}  // namespace game
