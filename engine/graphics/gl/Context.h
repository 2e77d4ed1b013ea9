#pragma once

/// The OpenGL ES 3.0 context: the window's while that is open, otherwise one off screen.
namespace Engine::Gl::Context {

/// Makes one if there is none. False when that is not possible, which is logged once.
bool Ensure();
bool Exists();
/// Differs from one context to the next; 0 while there is none.
int Generation();
bool CanDrawToHalfFloats();

} // namespace Engine::Gl::Context
