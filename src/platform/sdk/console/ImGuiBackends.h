#pragma once
// What the console needs of Dear ImGui's backends beyond their own headers.
namespace engine::imgui_backends {

// Drops the GL backend's objects (shaders, buffers, the font texture) for a lost context; its
// next frame makes them again. The 1.86 backend keeps the sizes of its deleted buffers and
// would only update a new, empty buffer (GL_INVALID_VALUE, nothing drawn): they are reset here.
void ReleaseGlObjects();

}  // namespace engine::imgui_backends
