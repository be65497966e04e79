/*
 * Draws the debug console with Dear ImGui on top of the rendered game. Install sets up the ImGui
 * context and its backends, then hooks an event filter, an overlay drawer and a context-loss
 * handler. Events pass through the filter, which toggles the panel or feeds ImGui while it is
 * open. Each overlay draw rebuilds the panel from the registered options, and edits go back
 * through DebugConsole::SetValue. Uninstall undoes all of this and allows a new Install.
 */
#include "platform/sdk/console/ImGuiConsole.h"

#include <epoxy/gl.h>
#include <SDL.h>
#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "platform/core/Log.h"
#include "platform/host/DesktopHost.h"
#include "platform/loop/Time.h"
#include "platform/render/RenderPipeline.h"
#include "platform/sdk/DebugConsole.h"
#include "platform/sdk/console/ImGuiBackends.h"

namespace engine {
namespace {
constexpr double kNoticeSeconds = 8.0;

struct State {
    bool installed = false;
    SDL_Window* window = nullptr;
    std::map<std::string, std::string> editing;  // text editors' buffers while typed in
};
State& S() {
    static State s;
    return s;
}

bool IsToggle(const SDL_Event& e) {
    // Key repeats are ignored, otherwise holding F1 would flip the panel open and shut.
    if (e.type == SDL_KEYDOWN && !e.key.repeat && e.key.keysym.sym == SDLK_F1) return true;
    // Three fingers on a touch screen: the third finger down opens or closes the panel.
    return e.type == SDL_FINGERDOWN && SDL_GetNumTouchFingers(e.tfinger.touchId) == 3;
}

// Returns true for a toggle and for input ImGui wants for itself. While the panel is closed ImGui
// is fed nothing and everything but the toggle yields false. The capture flags are worked out in
// ImGui::NewFrame, so they reflect the last frame drawn.
bool Filter(const SDL_Event& e) {
    if (IsToggle(e)) {
        DebugConsole::Toggle();
        return true;
    }
    if (!DebugConsole::isOpen()) return false;
    ImGui_ImplSDL2_ProcessEvent(&e);
    const ImGuiIO& io = ImGui::GetIO();
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEWHEEL:
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: return io.WantCaptureMouse;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        case SDL_TEXTINPUT: return io.WantCaptureKeyboard || io.WantTextInput;
        default: return false;
    }
}

void NumberEditor(const DebugOption& o) {
    double min = 0, max = 0;
    if (o.range) o.range(min, max);
    std::string error;
    if (o.type == DebugOptionType::Int) {
        int v = std::atoi(o.get().c_str());
        const int step = o.step > 0 ? static_cast<int>(o.step) : 1;
        if (ImGui::InputInt(o.label().c_str(), &v, step, step * 10, ImGuiInputTextFlags_EnterReturnsTrue))
            DebugConsole::SetValue(o.name, std::to_string(v), error);
    } else {
        float v = std::strtof(o.get().c_str(), nullptr);
        const float step = o.step > 0 ? static_cast<float>(o.step) : 0.1f;
        if (ImGui::InputFloat(o.label().c_str(), &v, step, step * 10, "%.2f", ImGuiInputTextFlags_EnterReturnsTrue))
            DebugConsole::SetValue(o.name, std::to_string(v), error);
    }
    if (o.range && ImGui::IsItemHovered())
        ImGui::SetTooltip(o.wrap ? "%s: wraps within %.0f..%.0f" : "%s: %.0f..%.0f", o.name.c_str(), min, max);
}

void TextEditor(const DebugOption& o) {
    std::string& buffer = S().editing[o.name];
    // Half-typed text must survive from frame to frame, so the option's value is reloaded only
    // while no widget is active or the buffer is empty.
    if (!ImGui::IsAnyItemActive() || buffer.empty()) buffer = o.get();
    char text[64];
    std::snprintf(text, sizeof(text), "%s", buffer.c_str());
    if (ImGui::InputText(o.label().c_str(), text, sizeof(text), ImGuiInputTextFlags_EnterReturnsTrue)) {
        std::string error;
        DebugConsole::SetValue(o.name, text, error);
        // Read back rather than kept as typed, so the field shows what the option really holds
        // after SetValue.
        buffer = o.get();
    } else {
        buffer = text;
    }
}

void DrawOption(const DebugOption& o) {
    // Widget identity comes from the label, so the option's name is pushed to keep options with
    // equal labels apart.
    ImGui::PushID(o.name.c_str());
    switch (o.type) {
        case DebugOptionType::Bool: {
            bool v = o.get() == "true";
            std::string error;
            if (ImGui::Checkbox(o.label().c_str(), &v)) DebugConsole::SetValue(o.name, v ? "true" : "false", error);
            break;
        }
        case DebugOptionType::Int:
        case DebugOptionType::Float: NumberEditor(o); break;
        case DebugOptionType::String:
            if (o.readOnly)
                ImGui::LabelText(o.label().c_str(), "%s", o.get().c_str());
            else
                TextEditor(o);
            break;
        case DebugOptionType::Action:
            if (ImGui::Button(o.label().c_str())) o.invoke();
            break;
    }
    ImGui::PopID();
}

void DrawPanel(int width, int height) {
    // Position and size apply only when the window first appears; after that the user's own
    // placement holds until the context is destroyed.
    ImGui::SetNextWindowPos(ImVec2(width * 0.03f, height * 0.12f), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(width * 0.94f, height * 0.72f), ImGuiCond_FirstUseEver);
    bool open = true;
    if (ImGui::Begin("Debug options", &open)) {
        for (DebugOptionsContainer* c : DebugConsole::containers()) {
            std::string category;
            bool shown = false;
            for (const DebugOption& o : c->DebugOptionList()) {
                // A heading starts whenever the category differs from the previous option's, so a
                // list must keep each category together: A, B, A would draw heading A twice.
                if (o.category != category) {
                    category = o.category;
                    shown = ImGui::CollapsingHeader(category.c_str(), ImGuiTreeNodeFlags_DefaultOpen);
                }
                if (shown) DrawOption(o);
            }
        }
    }
    // ImGui requires End even when Begin returned false for a collapsed window.
    ImGui::End();
    if (!open) DebugConsole::SetOpen(false);
}

void DrawNotices(int width) {
    // Expired before the loop, so the list is not changed while it is walked.
    DebugConsole::ExpireNotices(Time::realtimeSinceStartup(), kNoticeSeconds);
    ImDrawList* draw = ImGui::GetForegroundDrawList();
    float y = 8.f;
    for (const DebugConsole::Notice& n : DebugConsole::notices()) {
        const ImU32 colour = n.error ? IM_COL32(255, 110, 90, 255) : IM_COL32(160, 255, 160, 255);
        const ImVec2 size = ImGui::CalcTextSize(n.text.c_str(), nullptr, false, width - 24.f);
        draw->AddRectFilled(ImVec2(6, y - 4), ImVec2(18 + size.x, y + size.y + 4), IM_COL32(0, 0, 0, 190), 4.f);
        draw->AddText(nullptr, 0.f, ImVec2(12, y), colour, n.text.c_str(), nullptr, width - 24.f);
        // Boxes stack downwards with a gap of 4: text 13 high at y 8 fills 4 to 25, and the next
        // text at y 33 has its box start at 29.
        y += size.y + 12.f;
    }
}

void Draw(int width, int height) {
    // Notices are drawn even with the panel closed; with neither, the whole ImGui frame is
    // skipped.
    if (!DebugConsole::isOpen() && DebugConsole::notices().empty()) return;
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    // Text grows with the screen but never shrinks: height 1080 gives 1.5, and 720 or less gives
    // 1.
    ImGui::GetIO().FontGlobalScale = std::max(1.f, height / 720.f);
    ImGui::NewFrame();
    if (DebugConsole::isOpen()) DrawPanel(width, height);
    DrawNotices(width);
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}
}  // namespace

// Safe to repeat: once installed it just returns true. It needs the host's window and an installed
// render pipeline, and returns false without them. If a backend fails to start, the context is
// destroyed and nothing is hooked.
bool ImGuiConsole::Install(DesktopHost& host) {
    State& s = S();
    if (s.installed) return true;
    if (!host.window() || !RenderPipeline::installed()) return false;
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // nothing written next to the game
    ImGui::StyleColorsDark();
    ImGui::GetStyle().Alpha = 0.94f;
    const char* glsl = RenderPipeline::isDesktopGL() ? "#version 330 core" : "#version 300 es";
    if (!ImGui_ImplSDL2_InitForOpenGL(host.window(), SDL_GL_GetCurrentContext()) || !ImGui_ImplOpenGL3_Init(glsl)) {
        Debug::LogError("The debug console could not start Dear ImGui");
        ImGui::DestroyContext();
        return false;
    }
    s.window = host.window();
    s.installed = true;
    // Hooked only now because the filter and the drawer call into ImGui, which needs the context
    // and both backends running. The address of the static state is the key under which Uninstall
    // removes the handlers.
    DesktopHost::SetEventFilter(Filter);
    RenderPipeline::AddOverlayDrawer(&s, Draw);
    // Its shaders, buffers and font texture go with a lost context; the next frame makes them again.
    RenderPipeline::AddContextLossHandler(&s, [] { imgui_backends::ReleaseGlObjects(); });
    DebugConsole::SetAvailable(true);
    return true;
}

void ImGuiConsole::Uninstall() {
    State& s = S();
    if (!s.installed) return;
    DebugConsole::SetOpen(false);
    DebugConsole::SetAvailable(false);
    // The hooks go first, so none can reach ImGui once it is gone. The backends then shut down
    // before DestroyContext, because their data hangs on that context.
    RenderPipeline::RemoveOverlayDrawer(&s);
    RenderPipeline::RemoveContextLossHandler(&s);
    DesktopHost::SetEventFilter({});
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
    // Clears the installed flag, the window and any half-typed text, so a later Install starts
    // afresh.
    s = State{};
}

bool ImGuiConsole::installed() { return S().installed; }

}  // namespace engine
