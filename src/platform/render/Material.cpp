/*
 * Stores named material properties and edits texture pixels in memory. Floats, colours and vectors
 * live in separate maps, so one name can hold a value of each kind; a setter raises the material's
 * version, and a getter returns the caller's fallback for a missing name. Texture edits work on
 * the raw RGBA bytes.
 */
#include "platform/render/Material.h"

namespace engine {

// Looking up by string_view first means a std::string is built only for a new name. The version
// rises even when the value is unchanged.
void Material::SetFloat(std::string_view name, float v) {
    auto it = floats_.find(name);
    if (it == floats_.end())
        floats_.emplace(std::string(name), v);
    else
        it->second = v;
    ++version_;
}
float Material::GetFloat(std::string_view name, float fallback) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? fallback : it->second;
}
bool Material::HasFloat(std::string_view name) const { return floats_.find(name) != floats_.end(); }

void Material::SetColor(std::string_view name, const Color& c) {
    auto it = colors_.find(name);
    if (it == colors_.end())
        colors_.emplace(std::string(name), c);
    else
        it->second = c;
    ++version_;
}
Color Material::GetColor(std::string_view name, const Color& fallback) const {
    auto it = colors_.find(name);
    return it == colors_.end() ? fallback : it->second;
}
bool Material::HasColor(std::string_view name) const { return colors_.find(name) != colors_.end(); }

void Material::SetVector(std::string_view name, const Vector4& v) {
    auto it = vectors_.find(name);
    if (it == vectors_.end())
        vectors_.emplace(std::string(name), v);
    else
        it->second = v;
    ++version_;
}
Vector4 Material::GetVector(std::string_view name, const Vector4& fallback) const {
    auto it = vectors_.find(name);
    return it == vectors_.end() ? fallback : it->second;
}
bool Material::HasVector(std::string_view name) const { return vectors_.find(name) != vectors_.end(); }

// Discards the old picture, even at the same size, and leaves every pixel transparent black. Sizes
// must not be negative.
void Texture::Resize(int w, int h) {
    width = w;
    height = h;
    pixels.assign(static_cast<size_t>(w) * h * 4, 0);
    ++version;
}

// Does not raise version, so after changing a texture already uploaded the caller must do so, once
// for a whole batch of writes. Writes outside the image are ignored.
void Texture::SetPixel(int x, int y, const Color& c) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    // Four bytes per pixel, row by row: at width 16, pixel (3, 2) starts at (2 * 16 + 3) * 4 =
    // 140.
    size_t i = (static_cast<size_t>(y) * width + x) * 4;
    auto b = [](float f) { return static_cast<std::uint8_t>(std::lround(math::Clamp01(f) * 255.f)); };
    pixels[i] = b(c.r);
    pixels[i + 1] = b(c.g);
    pixels[i + 2] = b(c.b);
    pixels[i + 3] = b(c.a);
}

Color Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return Color::Clear();
    size_t i = (static_cast<size_t>(y) * width + x) * 4;
    return {pixels[i] / 255.f, pixels[i + 1] / 255.f, pixels[i + 2] / 255.f, pixels[i + 3] / 255.f};
}

}  // namespace engine
