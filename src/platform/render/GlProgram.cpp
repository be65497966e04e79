/*
 * Compiles and links GLSL programs and looks up their uniforms once, so that passes can set them
 * by enumerator. Build puts a version header and the variant's defines before each source,
 * compiles both stages, links them and fills the location table. A failure is logged and leaves
 * the program invalid with id 0. The GL context must be current throughout.
 */
#include "platform/render/GlProgram.h"

#include <cstdio>
#include <vector>

#include "platform/core/Log.h"

namespace engine::gl {
namespace {
// Indexed by U, so the names must follow the enumerator order exactly. The assertion below catches
// a differing count but not two swapped names.
const char* const kUniformNames[] = {
    "uViewProj",      "uInvViewProj", "uCameraPos",  "uTime",      "uColor",       "uMainTex",    "uFlipV",
    "uMainTexST",     "uEmission",    "uGloss",      "uSunDir",    "uSunColor",    "uAmbientSky", "uAmbientEquator",
    "uAmbientGround", "uFogColor",    "uFogRange",   "uPush",      "uNoiseTiling", "uEdgeColor",  "uEdgeWidth",
    "uPushDistance",  "uDeepColor",   "uWaveHeight", "uWaveSpeed", "uSkyTop",      "uSkyHorizon", "uSkyGround",
    "uShadowColor",   "uScreen",      "uBrightness", "uAlphaOnly",
};
static_assert(sizeof(kUniformNames) / sizeof(kUniformNames[0]) == static_cast<int>(U::Count));

// Returns a shader the caller must delete, or 0 after logging the compiler's message.
GLuint Compile(std::string_view name, GLenum type, const std::string& source) {
    GLuint s = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        // At least one zeroed byte, so log.data() is a terminated string even when the driver has
        // no message.
        std::vector<char> log(static_cast<size_t>(len > 1 ? len : 1));
        glGetShaderInfoLog(s, len, nullptr, log.data());
        Debug::LogError(std::string("Shader '") + std::string(name) + "' (" +
                        (type == GL_VERTEX_SHADER ? "vertex" : "fragment") + ") failed to compile: " + log.data());
        glDeleteShader(s);
        return 0;
    }
    return s;
}
}  // namespace

bool Program::Build(std::string_view name, const std::string& defines, const char* vertex, const char* fragment,
                    bool es) {
    // Drops the old program first, so a failed rebuild ends invalid rather than showing stale
    // shaders.
    Release();
    // The same sources run on GLSL ES 3.00 and desktop GLSL 3.30 (precision qualifiers are
    // accepted and ignored there).
    std::string header = es ? "#version 300 es\nprecision highp float;\nprecision highp int;\n" : "#version 330 core\n";
    // The version line has to come first. Each define must end in its own newline, or the stage
    // define would join its line.
    header += defines;
    GLuint vs = Compile(name, GL_VERTEX_SHADER, header + "#define VERTEX 1\n" + vertex);
    GLuint fs = Compile(name, GL_FRAGMENT_SHADER, header + "#define FRAGMENT 1\n" + fragment);
    // Both stages are compiled before this check, so one run reports the errors of both.
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return false;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // Attached shaders are only flagged for deletion here; they go away together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        Debug::LogError(std::string("Shader '") + std::string(name) + "' failed to link: " + log);
        glDeleteProgram(p);
        return false;
    }
    id_ = p;
    for (int i = 0; i < static_cast<int>(U::Count); ++i) loc_[i] = glGetUniformLocation(p, kUniformNames[i]);
    glUseProgram(p);
    // glUniform1i acts on the program in use, hence the glUseProgram above. The sampler stays on
    // texture unit 0, where passes must bind the main texture, and the new program remains
    // current.
    if (loc_[static_cast<int>(U::MainTex)] >= 0) glUniform1i(loc_[static_cast<int>(U::MainTex)], 0);
    return true;
}

void Program::Release() {
    if (id_) glDeleteProgram(id_);
    id_ = 0;
}

void CheckErrors(const char* where) {
#ifdef MEGASTOMP_DEVELOPMENT
    // Each glGetError call takes one flag, and the limit of four ends the loop even if the driver
    // keeps reporting. An invalid operation is logged as 0x0502.
    for (int i = 0; i < 4; ++i) {
        GLenum e = glGetError();
        if (e == GL_NO_ERROR) return;
        char code[16];
        std::snprintf(code, sizeof code, "0x%04x", static_cast<unsigned>(e));
        Debug::LogError(std::string("GL error ") + code + " after " + where);
    }
#else
    (void)where;
#endif
}

}  // namespace engine::gl
