// Dear ImGui's SDL2 and OpenGL 3 backends, compiled from the sources the Debian package ships
// in its documentation folder. GL comes from epoxy; the GL backend is built for ES 3 (what the
// phone has), with the desktop-only calls it would otherwise make on an ES context left out.
#include <epoxy/gl.h>
#undef GL_POLYGON_MODE
#undef GL_CLIP_ORIGIN
#define IMGUI_IMPL_OPENGL_ES3
// Sources on purpose: the package ships the backends only as .cpp files.
#include "/usr/share/doc/libimgui-dev/examples/backends/imgui_impl_opengl3.cpp"  // NOLINT(bugprone-suspicious-include)
#include "/usr/share/doc/libimgui-dev/examples/backends/imgui_impl_sdl.cpp"      // NOLINT(bugprone-suspicious-include)

#include "platform/sdk/console/ImGuiBackends.h"

namespace engine::imgui_backends {

void ReleaseGlObjects() {
    ImGui_ImplOpenGL3_DestroyDeviceObjects();
    if (ImGui_ImplOpenGL3_Data* bd = ImGui_ImplOpenGL3_GetBackendData()) bd->VertexBufferSize = bd->IndexBufferSize = 0;
}

}  // namespace engine::imgui_backends
