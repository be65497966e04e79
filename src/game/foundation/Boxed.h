#pragma once
// A value of any type behind one interface: the data bank's raw channel carries these so
// that generic consumers (the save registry) can handle values without knowing their type.
#include <any>
#include <cstdint>
#include <string>
#include <typeindex>
#include <type_traits>

#include <fmt/format.h>

#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace game {

// Text form of a value, as the data bank shows it (bool as "True"/"False", floats shortest).
inline std::string ToText(bool v) { return v ? "True" : "False"; }
inline std::string ToText(int v) { return std::to_string(v); }
inline std::string ToText(std::int64_t v) { return std::to_string(v); }
inline std::string ToText(float v) { return fmt::format("{}", v); }
inline std::string ToText(double v) { return fmt::format("{}", v); }
inline std::string ToText(const std::string& v) { return v; }
inline std::string ToText(const engine::Vector2& v) { return fmt::format("({:.2f}, {:.2f})", v.x, v.y); }
inline std::string ToText(const engine::Vector3& v) { return fmt::format("({:.2f}, {:.2f}, {:.2f})", v.x, v.y, v.z); }
inline std::string ToText(const engine::Quaternion& q) {
    return fmt::format("({:.5f}, {:.5f}, {:.5f}, {:.5f})", q.x, q.y, q.z, q.w);
}
template <class E>
std::enable_if_t<std::is_enum_v<E>, std::string> ToText(E e) {
    return std::to_string(static_cast<std::underlying_type_t<E>>(e));
}
inline std::string ToText(const engine::Object* o) { return o ? o->name : std::string(); }
template <class P>
std::enable_if_t<std::is_pointer_v<P> && !std::is_convertible_v<P, const engine::Object*>, std::string> ToText(P p) {
    return p ? "object" : "";
}

class Boxed {
public:
    Boxed() = default;
    template <class T>
    static Boxed Of(const T& v) {
        Boxed b;
        b.value_ = v;
        b.equals_ = [](const std::any& a, const std::any& c) {
            return a.type() == c.type() && std::any_cast<const T&>(a) == std::any_cast<const T&>(c);
        };
        b.text_ = [](const std::any& a) { return ToText(std::any_cast<const T&>(a)); };
        return b;
    }
    bool has_value() const { return value_.has_value(); }
    const std::type_info& type() const { return value_.type(); }
    template <class T>
    bool Is() const {
        return value_.type() == typeid(T);
    }
    template <class T>
    const T& As() const {
        return std::any_cast<const T&>(value_);
    }
    std::string ToString() const { return has_value() && text_ ? text_(value_) : std::string(); }
    // Values of different types differ; an empty box differs from any present value.
    bool operator==(const Boxed& o) const {
        if (!has_value() || !o.has_value()) return !has_value() && !o.has_value();
        return equals_(value_, o.value_);
    }

private:
    std::any value_;
    bool (*equals_)(const std::any&, const std::any&) = nullptr;
    std::string (*text_)(const std::any&) = nullptr;
};

}  // namespace game
