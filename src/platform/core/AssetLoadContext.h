/*
 * Turns one asset's JSON members into typed C++ values, or throws an error naming the file, asset
 * and field. Plain values go through Convert, which picks its check at compile time from the
 * requested type. References are read as names and looked up in the registry, which may make the
 * other asset on the spot, so loaders can run inside each other. A context serves one loader call:
 * it borrows the registry and the JSON, and a loader should not keep it.
 */
#pragma once
// What an asset loader sees: the asset's JSON object with typed, checked field access. Only the
// files that load assets include this (and the JSON parser with it).
#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Assets.h"

namespace engine {

// What a loader sees: the asset's JSON object with typed, checked field access.
class AssetLoadContext {
public:
    // The registry and the JSON are held by reference and must outlive the context; the file and
    // asset name are its own strings, used in error messages.
    AssetLoadContext(AssetRegistry& registry, const nlohmann::json& json, std::string file, std::string name)
        : registry_(registry), json_(json), file_(std::move(file)), name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    const std::string& file() const { return file_; }
    const nlohmann::json& json() const { return json_; }
    bool Has(std::string_view field) const { return json_.contains(std::string(field)); }

    // Required field of a plain type (bool, int, float, double, string, vectors, Color).
    template <class T>
    T Get(std::string_view field) const {
        const auto& j = Field(field);
        return Convert<T>(j, field);
    }
    // Optional field with a default.
    template <class T>
    T Get(std::string_view field, const T& fallback) const {
        // An absent field and an explicit null both give the fallback; a present value of the
        // wrong type still throws.
        if (!Has(field) || json_.at(std::string(field)).is_null()) return fallback;
        return Convert<T>(json_.at(std::string(field)), field);
    }
    // Required reference to another asset by name (throws on a missing asset or a wrong type).
    template <class T>
    T* GetAsset(std::string_view field) const;
    // Optional reference: null when the field is absent or null.
    template <class T>
    T* GetOptionalAsset(std::string_view field) const;
    template <class T>
    std::vector<T*> GetAssetList(std::string_view field) const;

    const nlohmann::json& Field(std::string_view field) const;
    [[noreturn]] void Fail(std::string_view field, std::string_view expected) const;

    // `field` only labels errors, while the value checked is `j`. That lets a list convert its
    // elements under labels such as "points[2]".
    template <class T>
    T Convert(const nlohmann::json& j, std::string_view field) const;

private:
    AssetRegistry& registry_;
    const nlohmann::json& json_;
    std::string file_;
    std::string name_;
};

// ---- template bodies ----

template <class T>
T* AssetLoadContext::GetAsset(std::string_view field) const {
    const auto& j = Field(field);
    if (!j.is_string()) Fail(field, "the name of an asset");
    std::string ref = j.get<std::string>();
    // Asked first because FindAny's own error for an unknown name would not mention this file and
    // field.
    if (!registry_.Contains(ref)) Fail(field, "an existing asset, but '" + ref + "' does not exist");
    // Makes the target now if nobody has used it yet, so its loader can run within this one. The
    // cast gives null for an asset of another type.
    T* t = dynamic_cast<T*>(registry_.FindAny(ref));
    if (!t) Fail(field, "an asset of another type than '" + ref + "'");
    return t;
}

template <class T>
T* AssetLoadContext::GetOptionalAsset(std::string_view field) const {
    if (!Has(field) || json_.at(std::string(field)).is_null()) return nullptr;
    return GetAsset<T>(field);
}

template <class T>
std::vector<T*> AssetLoadContext::GetAssetList(std::string_view field) const {
    std::vector<T*> out;
    // Only an absent field means an empty list; a null is present but not an array, so it fails
    // below.
    if (!Has(field)) return out;
    const auto& arr = json_.at(std::string(field));
    if (!arr.is_array()) Fail(field, "a list of asset names");
    for (size_t i = 0; i < arr.size(); ++i) {
        // The label for errors, such as "parts[2]". Fail looks for a member of that name, normally
        // finds none, and so leaves out the "found" part.
        std::string f = std::string(field) + "[" + std::to_string(i) + "]";
        if (!arr[i].is_string()) Fail(f, "the name of an asset");
        std::string ref = arr[i].get<std::string>();
        if (!registry_.Contains(ref)) Fail(f, "an existing asset, but '" + ref + "' does not exist");
        T* t = dynamic_cast<T*>(registry_.FindAny(ref));
        if (!t) Fail(f, "an asset of another type than '" + ref + "'");
        out.push_back(t);
    }
    return out;
}

template <class T>
T AssetLoadContext::Convert(const nlohmann::json& j, std::string_view field) const {
    // bool comes before the integral branch because std::is_integral also holds for bool, which
    // would then demand a number.
    if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) Fail(field, "true or false");
        return j.get<bool>();
    } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
        // 3.0 is refused like 3.5, since the parser stores both as floating point.
        if (!j.is_number_integer()) Fail(field, "an integer");
        return static_cast<T>(j.get<long long>());
    } else if constexpr (std::is_floating_point_v<T>) {
        // Whole numbers pass too: 5 is fine for a float field.
        if (!j.is_number()) Fail(field, "a number");
        return j.get<T>();
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string()) Fail(field, "a text");
        return j.get<std::string>();
    } else if constexpr (std::is_same_v<T, Vector2>) {
        if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) Fail(field, "[x, y]");
        return {j[0].get<float>(), j[1].get<float>()};
    } else if constexpr (std::is_same_v<T, Vector3>) {
        if (!j.is_array() || j.size() != 3) Fail(field, "[x, y, z]");
        for (auto& e : j)
            if (!e.is_number()) Fail(field, "[x, y, z]");
        return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
    } else if constexpr (std::is_same_v<T, Color>) {
        Color c;
        // A string that is not a colour is not an array either, so it falls through to the Fail at
        // the end.
        if (j.is_string() && Color::TryParseHtml(j.get<std::string>(), c)) return c;
        if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
            for (auto& e : j)
                if (!e.is_number()) Fail(field, "a colour: \"RRGGBB\" or [r, g, b(, a)]");
            // Three numbers give an opaque colour: [1, 0, 0] gets alpha 1.
            return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() == 4 ? j[3].get<float>() : 1.f};
        }
        Fail(field, "a colour: \"RRGGBB\" or [r, g, b(, a)]");
    } else if constexpr (std::is_same_v<T, std::vector<float>> || std::is_same_v<T, std::vector<int>> ||
                         std::is_same_v<T, std::vector<std::string>> || std::is_same_v<T, std::vector<Vector3>>) {
        if (!j.is_array()) Fail(field, "a list");
        T out;
        // Each element goes through Convert again and so meets the full check of its own type; a
        // bad third entry of "points" is reported as "points[2]".
        for (size_t i = 0; i < j.size(); ++i)
            out.push_back(Convert<typename T::value_type>(j[i], std::string(field) + "[" + std::to_string(i) + "]"));
        return out;
    } else {
        // The condition depends on T, so it fires only when this branch is instantiated, which is
        // for a type no branch above handles.
        static_assert(sizeof(T) == 0, "unsupported field type");
    }
}

}  // namespace engine
