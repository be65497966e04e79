#pragma once
// Internal: a linked GLSL program with the locations of the uniforms the passes set.
#include <string>
#include <string_view>

#include "platform/render/GlCommon.h"

namespace engine::gl {

// Every uniform any pass sets; a program without one reports -1 (setting it does nothing).
enum class U : int {
    ViewProj,
    InvViewProj,
    CameraPos,
    Time,
    Color,
    MainTex,
    FlipV,
    MainTexST,
    Emission,
    Gloss,
    SunDir,
    SunColor,
    AmbientSky,
    AmbientEquator,
    AmbientGround,
    FogColor,
    FogRange,
    Push,
    NoiseTiling,
    EdgeColor,
    EdgeWidth,
    PushDistance,
    DeepColor,
    WaveHeight,
    WaveSpeed,
    SkyTop,
    SkyHorizon,
    SkyGround,
    ShadowColor,
    Screen,
    Brightness,
    AlphaOnly,
    Count
};

class Program {
public:
    // `defines` are lines such as "#define DISSOLVE 1" placed after the version line.
    bool Build(std::string_view name, const std::string& defines, const char* vertex, const char* fragment, bool es);
    void Release();
    void Use() const { glUseProgram(id_); }
    GLint operator[](U u) const { return loc_[static_cast<int>(u)]; }
    bool valid() const { return id_ != 0; }

private:
    GLuint id_ = 0;
    GLint loc_[static_cast<int>(U::Count)] = {};
};

}  // namespace engine::gl
