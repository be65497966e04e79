/*
 * Teaches the asset registry to build data-bank values and events from their declarations. The two
 * templates hold the common loading steps, and RegisterDataBankAssetTypes applies them to each
 * concrete type. EnableAllDataBankAssets then has the value assets made, which relies on those
 * loaders being registered first.
 */
#include "game/foundation/DataBankAssets.h"

#include "game/foundation/ScriptableData.h"
#include "game/foundation/ScriptableEvent.h"
#include "platform/core/AssetLoadContext.h"

namespace game {
namespace {
// The types created up front. Each name must equal one registered with RegisterValue below; a
// value type left out here is skipped by EnableAllDataBankAssets.
const char* kValueTypes[] = {"IntScriptableData",     "FloatScriptableData",     "BoolScriptableData",
                             "StringScriptableData",  "DoubleScriptableData",    "Vector2ScriptableData",
                             "Vector3ScriptableData", "QuaternionScriptableData"};

template <class A>
void RegisterValue(const char* type) {
    engine::AssetRegistry::Get().RegisterType(type, [](const engine::AssetLoadContext& ctx) {
        auto a = std::make_unique<A>();
        a->name = ctx.name();
        a->UseNameAsKey = ctx.Get<bool>("useNameAsKey", true);
        using T = typename A::ValueType;
        if constexpr (std::is_same_v<T, engine::Quaternion>) {
            // Rotations are authored as three Euler angles and converted here; without a "value"
            // the angles are all zero, which is no rotation.
            a->m_editorValue = engine::math::Euler(ctx.Get<engine::Vector3>("value", engine::Vector3(0)));
        } else {
            a->m_editorValue = ctx.Get<T>("value", T{});
        }
        // Comes last, so that Enable finds the name, the key mode and the authored value already
        // in place.
        a->Enable();
        return a;
    });
}

template <class A>
void RegisterEvent(const char* type) {
    engine::AssetRegistry::Get().RegisterType(type, [](const engine::AssetLoadContext& ctx) {
        auto a = std::make_unique<A>();
        a->name = ctx.name();
        a->UseNameAsKey = ctx.Get<bool>("useNameAsKey", true);
        // The payload-free event has no m_eventValue, so this branch must be discarded at compile
        // time for it. For the others the payload type is read off that member.
        if constexpr (!std::is_same_v<A, ScriptableEvent<>>) {
            using T = decltype(a->m_eventValue);
            if constexpr (std::is_same_v<T, engine::Quaternion>)
                a->m_eventValue = engine::math::Euler(ctx.Get<engine::Vector3>("value", engine::Vector3(0)));
            else
                a->m_eventValue = ctx.Get<T>("value", T{});
        }
        return a;
    });
}
}  // namespace

void RegisterDataBankAssetTypes() {
    RegisterValue<IntScriptableData>("IntScriptableData");
    RegisterValue<FloatScriptableData>("FloatScriptableData");
    RegisterValue<BoolScriptableData>("BoolScriptableData");
    RegisterValue<StringScriptableData>("StringScriptableData");
    RegisterValue<DoubleScriptableData>("DoubleScriptableData");
    RegisterValue<Vector2ScriptableData>("Vector2ScriptableData");
    RegisterValue<Vector3ScriptableData>("Vector3ScriptableData");
    RegisterValue<QuaternionScriptableData>("QuaternionScriptableData");
    RegisterEvent<ScriptableEvent<>>("ScriptableEvent");
    RegisterEvent<BoolScriptableEvent>("BoolScriptableEvent");
    RegisterEvent<IntScriptableEvent>("IntScriptableEvent");
    RegisterEvent<FloatScriptableEvent>("FloatScriptableEvent");
    RegisterEvent<StringScriptableEvent>("StringScriptableEvent");
    RegisterEvent<Vector2ScriptableEvent>("Vector2ScriptableEvent");
    RegisterEvent<Vector3ScriptableEvent>("Vector3ScriptableEvent");
    RegisterEvent<QuaternionScriptableEvent>("QuaternionScriptableEvent");
}

void EnableAllDataBankAssets() {
    auto& reg = engine::AssetRegistry::Get();
    // FindAny is called for its effect of making the asset; the result is not needed. Events are
    // left out, as they have no starting value to put into a store.
    for (const char* type : kValueTypes)
        for (const std::string& name : reg.DeclaredNamesOfType(type)) reg.FindAny(name);
}

}  // namespace game
