#pragma once
// Internal: the GLSL sources of the renderer (GLSL ES 3.00; the version line is added on build).
namespace engine::gl::shaders {

// Meshes: lit ("Standard"), UNLIT, DISSOLVE (the morph) and WATER variants by define.
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
// The sky gradient behind everything.
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
// Soft round shadows under objects, multiplied onto the ground.
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
// Camera-facing particle quads expanded on the CPU.
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;
// The 2D overlay in screen pixels.
extern const char* const kOverlayVertex;
extern const char* const kOverlayFragment;

}  // namespace engine::gl::shaders
