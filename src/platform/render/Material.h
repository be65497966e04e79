#pragma once
// A material: a shader name and named properties (floats, colours, vectors, a texture).
// Game code writes "Push", "NoiseTiling", "_Brightness", "_Color" ...; the renderer reads them.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Assets.h"
#include "platform/core/Math.h"

namespace engine {

class Texture;

class Material : public Asset {
public:
    Material() = default;
    Material(const Material& o) = default;
    const char* TypeName() const override { return "Material"; }

    // "Standard" (lit), "Unlit", "Dissolve" (lit with the noise threshold), "Water", "Sky",
    // "Particle", "UI". Unknown names draw as "Standard".
    std::string shader = "Standard";

    Color color() const { return GetColor("_Color"); }
    void SetColorMain(const Color& c) { SetColor("_Color", c); }

    void SetFloat(std::string_view name, float v);
    float GetFloat(std::string_view name, float fallback = 0.f) const;
    bool HasFloat(std::string_view name) const;
    void SetColor(std::string_view name, const Color& c);
    Color GetColor(std::string_view name, const Color& fallback = Color::White()) const;
    bool HasColor(std::string_view name) const;
    void SetVector(std::string_view name, const Vector4& v);
    Vector4 GetVector(std::string_view name, const Vector4& fallback = Vector4(0)) const;
    bool HasVector(std::string_view name) const;

    std::shared_ptr<Texture> mainTexture;
    bool transparent = false;
    int renderQueue = 2000;

    const std::map<std::string, float, std::less<>>& floats() const { return floats_; }
    const std::map<std::string, Color, std::less<>>& colors() const { return colors_; }
    const std::map<std::string, Vector4, std::less<>>& vectors() const { return vectors_; }
    std::uint64_t version() const { return version_; }

private:
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, Color, std::less<>> colors_;
    std::map<std::string, Vector4, std::less<>> vectors_;
    std::uint64_t version_ = 1;
};

// An RGBA8 image in memory; the renderer uploads it (again when `version` changes).
class Texture : public Asset {
public:
    const char* TypeName() const override { return "Texture"; }
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels;  // width * height * 4, rows top to bottom
    bool filterLinear = true;
    bool repeat = true;
    std::uint64_t version = 1;
    void Resize(int w, int h);
    void SetPixel(int x, int y, const Color& c);
    Color GetPixel(int x, int y) const;
};

// An off-screen target a camera renders into and a raw image shows.
class RenderTexture : public Texture {
public:
    const char* TypeName() const override { return "RenderTexture"; }
    RenderTexture(int w, int h) {
        width = w;
        height = h;
        repeat = false;
    }
};

}  // namespace engine
