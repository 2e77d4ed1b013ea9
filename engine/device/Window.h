#pragma once

#include <string>

/// The resizable portrait window, with an OpenGL ES 3.0 context that is current while it is open. It feeds Input and
/// Screen and sends pause and focus.
namespace Engine::Window {

/// Throws when there is no display.
void Open(const std::string& title);
void Close();
bool IsOpen();
/// Shows the default framebuffer, whose size is Screen::DisplaySize().
void Swap();

} // namespace Engine::Window
