/*
 * Holds the GLSL sources for meshes, sky, blob shadows, particles and the overlay, in vertex and
 * fragment pairs. They carry no version line or precision, because the program builder puts those
 * and the variant defines (DISSOLVE, WATER, UNLIT, ADDITIVE) in front. The attribute locations
 * must match the vertex layouts set up by the passes, and the uniform names must match the
 * builder's name table. Out variables of a vertex source must agree in name and type with the ins
 * of its partner. Mesh, shadow and particle shaders use the same distance fog formula, so change
 * it in all three together.
 */
#include "platform/render/GlShaders.h"

namespace engine::gl::shaders {

// The model matrix arrives as four column attributes. A normal is divided by the squared scale
// before the matrix multiplies one factor back: with scale (2, 1, 1), (0.71, 0.71, 0) ends as
// (0.45, 0.89, 0). The floor of 1e-10 allows a flattened axis. The dissolve drift is divided by
// the scale for the same reason, so push 0.5 with distance 2 moves 0.5 world units. Noise
// coordinates are taken before the drift, so the pattern stays fixed to the surface. Water weights
// sum to 1, so uWaveHeight bounds the swell, and its slope replaces the mesh normal.
const char* const kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aModel0;
layout(location = 5) in vec4 aModel1;
layout(location = 6) in vec4 aModel2;
layout(location = 7) in vec4 aModel3;

uniform mat4 uViewProj;
uniform vec4 uMainTexST;
uniform float uTime;
uniform float uPush;
uniform float uPushDistance;
uniform float uWaveHeight;
uniform float uWaveSpeed;

out vec3 vWorldPos;
out vec3 vNormal;
out vec2 vUV;
out vec4 vColor;
out vec3 vNoisePos;

// Two long swells: height, and its slope along x and z.
vec3 Waves(vec2 p, float t) {
    vec2 d1 = vec2(0.32, 0.18);
    vec2 d2 = vec2(-0.21, 0.37);
    float a1 = dot(p, d1) + t * 1.1;
    float a2 = dot(p, d2) + t * 1.6;
    vec2 slope = d1 * cos(a1) * 0.6 + d2 * cos(a2) * 0.4;
    return vec3(sin(a1) * 0.6 + sin(a2) * 0.4, slope);
}

void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec3 scale2 = vec3(dot(model[0].xyz, model[0].xyz), dot(model[1].xyz, model[1].xyz), dot(model[2].xyz, model[2].xyz));
    scale2 = max(scale2, vec3(1e-10));
    // The inverse transpose of a rotation-and-scale matrix applied as M * (n / s^2).
    vec3 normal = normalize(mat3(model) * (aNormal / scale2));
    vec3 local = aPosition;
    vNoisePos = aPosition * sqrt(scale2);
#ifdef DISSOLVE
    // The pieces drift outwards as the form breaks apart (distance in world units).
    local += aNormal * (uPush * uPush * uPushDistance) / sqrt(scale2);
#endif
    vec4 world = model * vec4(local, 1.0);
#ifdef WATER
    vec3 w = Waves(world.xz, uTime * uWaveSpeed);
    world.y += w.x * uWaveHeight;
    normal = normalize(vec3(-w.y * uWaveHeight, 1.0, -w.z * uWaveHeight));
#endif
    vWorldPos = world.xyz;
    vNormal = normal;
    vUV = aUV * uMainTexST.xy + uMainTexST.zw;
    vColor = aColor;
    gl_Position = uViewProj * world;
}
)";

// Order matters: dissolve discards first, then light is compressed, emission and the burning edge
// are added, and fog covers the result. Push 0.5 gives a threshold of 0.5; noise 0.49 is
// discarded, and with an edge width of 0.1 noise 0.55 is half edge colour. Shoulder leaves 0.8 as
// it is and takes a grey of 1.0 to about 0.93. Emission comes after it and so can still exceed 1.
// Half-Lambert gives 0.25 of the sun to a face side-on to it and nothing to one facing away. UNLIT
// wins if WATER is defined too.
const char* const kMeshFragment = R"(
in vec3 vWorldPos;
in vec3 vNormal;
in vec2 vUV;
in vec4 vColor;
in vec3 vNoisePos;
out vec4 fragColor;

uniform vec3 uCameraPos;
uniform float uTime;
uniform vec4 uColor;
uniform sampler2D uMainTex;
uniform float uFlipV;
uniform vec3 uEmission;
uniform float uGloss;
uniform vec3 uSunDir;  // towards the sun
uniform vec3 uSunColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientEquator;
uniform vec3 uAmbientGround;
uniform vec4 uFogColor;  // a = 1 while fog is on
uniform vec2 uFogRange;  // start, end distance
uniform float uPush;
uniform vec2 uNoiseTiling;
uniform vec3 uEdgeColor;
uniform float uEdgeWidth;
uniform vec4 uDeepColor;

vec3 Ambient(vec3 n) {
    return n.y >= 0.0 ? mix(uAmbientEquator, uAmbientSky, n.y) : mix(uAmbientEquator, uAmbientGround, -n.y);
}

// Compresses light above 0.8 instead of clipping it, so bright saturated colours keep their hue.
vec3 Shoulder(vec3 c) {
    // A little extra saturation keeps shaded sides colourful rather than muddy.
    c = max(mix(vec3(dot(c, vec3(0.299, 0.587, 0.114))), c, 1.12), 0.0);
    vec3 over = max(c - 0.8, 0.0);
    return min(c, 0.8) + 0.2 * (1.0 - exp(-over / 0.2));
}

vec3 Fog(vec3 c) {
    float d = length(vWorldPos - uCameraPos);
    float f = clamp((d - uFogRange.x) / max(uFogRange.y - uFogRange.x, 1e-3), 0.0, 1.0);
    return mix(c, uFogColor.rgb, f * uFogColor.a);
}

float Hash(vec3 p) {
    p = fract(p * 0.3183099 + 0.1);
    p *= 17.0;
    return fract(p.x * p.y * p.z * (p.x + p.y + p.z));
}

float ValueNoise(vec3 x) {
    vec3 i = floor(x);
    vec3 f = fract(x);
    f = f * f * (3.0 - 2.0 * f);
    return mix(mix(mix(Hash(i), Hash(i + vec3(1, 0, 0)), f.x), mix(Hash(i + vec3(0, 1, 0)), Hash(i + vec3(1, 1, 0)), f.x), f.y),
               mix(mix(Hash(i + vec3(0, 0, 1)), Hash(i + vec3(1, 0, 1)), f.x), mix(Hash(i + vec3(0, 1, 1)), Hash(i + vec3(1, 1, 1)), f.x), f.y),
               f.z);
}

void main() {
    vec2 uv = vec2(vUV.x, mix(vUV.y, 1.0 - vUV.y, uFlipV));
    vec4 albedo = uColor * vColor * texture(uMainTex, uv);
    float edge = 0.0;
#ifdef DISSOLVE
    vec3 p = vNoisePos * vec3(uNoiseTiling.x, uNoiseTiling.y, uNoiseTiling.x);
    float noise = ValueNoise(p) * 0.65 + ValueNoise(p * 2.7 + vec3(17.0)) * 0.35;
    // The sum gathers around 0.5; spread it to near uniform so the form goes at an even pace.
    noise = clamp((noise - 0.5) * 2.3 + 0.5, 0.0, 1.0);
    // Push 0 keeps every fragment, Push 1 removes every one.
    float threshold = uPush * 1.1 - 0.05;
    if (noise < threshold) discard;
    edge = (1.0 - smoothstep(threshold, threshold + uEdgeWidth, noise)) * step(0.001, uPush);
    // Through the holes the inside of the form shows, in shade.
    if (!gl_FrontFacing) albedo.rgb *= 0.55;
#endif
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 v = normalize(uCameraPos - vWorldPos);
#if defined(UNLIT)
    vec3 color = albedo.rgb;
#elif defined(WATER)
    // Three ripple trains travelling in different directions over the swell.
    vec2 q = vWorldPos.xz;
    float t = uTime;
    vec2 d1 = vec2(0.8, 0.6), d2 = vec2(-0.5, 0.87), d3 = vec2(0.2, -0.98);
    vec2 g = d1 * cos(dot(q, d1) * 1.9 + t * 2.0) + d2 * cos(dot(q, d2) * 2.7 + t * 2.6) * 0.7 +
             d3 * cos(dot(q, d3) * 3.9 + t * 3.3) * 0.45;
    vec3 wn = normalize(n + vec3(g.x, 0.0, g.y) * 0.08);
    float fresnel = pow(1.0 - clamp(dot(wn, v), 0.0, 1.0), 3.0);
    vec3 body = mix(uDeepColor.rgb, albedo.rgb, 0.3 + 0.7 * fresnel);
    vec3 light = Ambient(wn) * 0.9 + uSunColor * (dot(wn, uSunDir) * 0.25 + 0.75) * 0.55;
    float glint = pow(max(dot(reflect(-v, wn), uSunDir), 0.0), 120.0);
    vec3 color = Shoulder(body * light + uSunColor * glint * 1.5);
    albedo.a = mix(albedo.a, 1.0, fresnel);
#else
    float wrap = dot(n, uSunDir) * 0.5 + 0.5;  // half-Lambert: the shaded side stays readable
    vec3 light = Ambient(n) + uSunColor * (wrap * wrap);
    vec3 h = normalize(uSunDir + v);
    float spec = pow(max(dot(n, h), 0.0), 40.0) * uGloss;
    float rim = pow(1.0 - clamp(dot(n, v), 0.0, 1.0), 3.0);
    vec3 color = Shoulder(albedo.rgb * light + uSunColor * spec + uAmbientSky * rim * 0.25);
#endif
    color += uEmission;
    // The burning edge of a dissolving form replaces its colour.
    color = mix(color, uEdgeColor, edge);
    fragColor = vec4(Fog(color), albedo.a);
}
)";

// Vertex ids 0, 1 and 2 give (-1, -1), (3, -1) and (-1, 3). The screen square lies inside that
// triangle, so no vertex buffer is needed and there is no diagonal seam. z equal to w places it on
// the far plane.
const char* const kSkyVertex = R"(
out vec2 vNdc;
void main() {
    // One triangle covering the screen.
    vec2 p = vec2(float((gl_VertexID & 1) << 2) - 1.0, float((gl_VertexID & 2) << 1) - 1.0);
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* const kSkyFragment = R"(
in vec2 vNdc;
out vec4 fragColor;
uniform mat4 uInvViewProj;
uniform vec3 uCameraPos;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec3 uSkyGround;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
void main() {
    vec4 far = uInvViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - uCameraPos);
    float y = dir.y;
    vec3 c = y >= 0.0 ? mix(uSkyHorizon, uSkyTop, pow(y, 0.55)) : mix(uSkyHorizon, uSkyGround, clamp(-y * 4.0, 0.0, 1.0));
    float sun = max(dot(dir, uSunDir), 0.0);
    c += uSunColor * (pow(sun, 400.0) * 0.6 + pow(sun, 10.0) * 0.12);
    fragColor = vec4(c, 1.0);
}
)";

// Spreads the unit corners over the ground plane by the two radii: centre (10, 0, 5) with radii
// (2, 1) puts corner (1, -1) at (12, 0, 4). The unscaled corner goes on as vLocal, so length 1 is
// the rim of the ellipse whatever its size.
const char* const kShadowVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aCenter;  // xyz, strength
layout(location = 2) in vec2 aRadii;
uniform mat4 uViewProj;
out vec2 vLocal;
out float vStrength;
out vec3 vWorldPos;
void main() {
    vLocal = aCorner;
    vStrength = aCenter.w;
    vec3 p = aCenter.xyz + vec3(aCorner.x * aRadii.x, 0.0, aCorner.y * aRadii.y);
    vWorldPos = p;
    gl_Position = uViewProj * vec4(p, 1.0);
}
)";

// Full strength reaches out to 0.3 of the radius and fades to nothing at 1, so the quad's corners
// output white, which leaves the ground unchanged under multiply blending. At strength 0.5 a
// shadow channel of 0.42 gives a factor of 0.71. Fog weakens the shade, since ground hidden by fog
// should not be darkened.
const char* const kShadowFragment = R"(
in vec2 vLocal;
in float vStrength;
in vec3 vWorldPos;
out vec4 fragColor;
uniform vec3 uShadowColor;
uniform vec3 uCameraPos;
uniform vec4 uFogColor;
uniform vec2 uFogRange;
void main() {
    float a = (1.0 - smoothstep(0.3, 1.0, length(vLocal))) * vStrength;
    float d = length(vWorldPos - uCameraPos);
    a *= 1.0 - clamp((d - uFogRange.x) / max(uFogRange.y - uFogRange.x, 1e-3), 0.0, 1.0) * uFogColor.a;
    // Multiplied onto what is below: a tinted shade, never black.
    fragColor = vec4(mix(vec3(1.0), uShadowColor, a), 1.0);
}
)";

// Positions are already in world space, so each particle's corners must be placed before upload.
// The position is passed on only for the fog distance.
const char* const kParticleVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUV;
out vec4 vColor;
out vec3 vWorldPos;
void main() {
    vUV = aUV;
    vColor = aColor;
    vWorldPos = aPosition;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// Additive particles fade out through alpha, because adding the fog colour would brighten the
// background; this needs a blend function that weights the source by its alpha. Half fog takes
// alpha 0.8 to 0.4. Other particles shift towards the fog colour and keep their alpha.
const char* const kParticleFragment = R"(
in vec2 vUV;
in vec4 vColor;
in vec3 vWorldPos;
out vec4 fragColor;
uniform sampler2D uMainTex;
uniform vec4 uColor;
uniform vec3 uCameraPos;
uniform vec4 uFogColor;
uniform vec2 uFogRange;
void main() {
    vec4 c = texture(uMainTex, vUV) * vColor * uColor;
    float d = length(vWorldPos - uCameraPos);
    float f = clamp((d - uFogRange.x) / max(uFogRange.y - uFogRange.x, 1e-3), 0.0, 1.0) * uFogColor.a;
#ifdef ADDITIVE
    c.a *= 1.0 - f;
#else
    c.rgb = mix(c.rgb, uFogColor.rgb, f);
#endif
    fragColor = c;
}
)";

// Maps pixels to clip space with the origin at the bottom left: on a 540 by 960 screen, (270, 480)
// lands at (0, 0) and (540, 960) at (1, 1). uScreen must be non-zero in both parts.
const char* const kOverlayVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUV;
out vec4 vColor;
void main() {
    vUV = aUV;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// In alpha-only mode the texture's colour is ignored, so coverage 0.5 under vertex alpha 0.8 gives
// 0.4. Otherwise the texture is tinted by the vertex colour, and uBrightness scales its colour but
// not its alpha. uFlipV at 1 mirrors the image vertically.
const char* const kOverlayFragment = R"(
in vec2 vUV;
in vec4 vColor;
out vec4 fragColor;
uniform sampler2D uMainTex;
uniform float uFlipV;
uniform float uBrightness;
uniform float uAlphaOnly;
void main() {
    vec4 t = texture(uMainTex, vec2(vUV.x, mix(vUV.y, 1.0 - vUV.y, uFlipV)));
    // Glyph atlases carry coverage in alpha; the colour is the vertex's.
    fragColor = uAlphaOnly > 0.5 ? vec4(vColor.rgb, vColor.a * t.a) : vColor * vec4(t.rgb * uBrightness, t.a);
}
)";

}  // namespace engine::gl::shaders
