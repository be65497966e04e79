#pragma once
// The desktop backend of the debug console: Dear ImGui over the game, drawn by the renderer
// after everything else. It lists every registered options container by category with an
// editor per type, and shows the console's notices. F1 (or a three-finger tap) opens and closes
// it. Only a development build installs it; a player build has no console.
namespace engine {

class DesktopHost;

class ImGuiConsole {
public:
    // Needs the host's window and GL context. False (logged) when ImGui cannot start.
    static bool Install(DesktopHost& host);
    static void Uninstall();
    static bool installed();
};

}  // namespace engine
