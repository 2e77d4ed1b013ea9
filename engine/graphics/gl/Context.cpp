#include "engine/graphics/gl/Context.h"

#include "engine/core/Log.h"
#include "engine/core/Reset.h"
#include "engine/device/Device.h"
#include "engine/device/Window.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES3/gl3.h>
#include <fmt/format.h>

namespace Engine::Gl::Context {
namespace {

enum class Kind { None, Window, OffScreen, Unavailable };

Kind kind = Kind::None;
int generation = 0;
bool halfFloatTargets = false;
EGLContext offScreen = EGL_NO_CONTEXT;

/// Stays initialised for the life of the process: drivers do not unload cleanly.
EGLDisplay OffScreenDisplay()
{
    static const EGLDisplay display = [] {
        for (EGLDisplay candidate : {eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, nullptr, nullptr),
                                     eglGetDisplay(EGL_DEFAULT_DISPLAY)})
            if (candidate != EGL_NO_DISPLAY && eglInitialize(candidate, nullptr, nullptr))
                return candidate;
        return EGL_NO_DISPLAY;
    }();
    return display;
}

bool OpenOffScreen()
{
    const EGLDisplay display = OffScreenDisplay();
    if (display == EGL_NO_DISPLAY || !eglBindAPI(EGL_OPENGL_ES_API))
        return false;
    constexpr EGLint Version3[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_NONE};
    offScreen = eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, Version3);
    return offScreen != EGL_NO_CONTEXT && eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, offScreen);
}

void Close()
{
    if (offScreen != EGL_NO_CONTEXT) {
        if (eglGetCurrentContext() == offScreen)
            eglMakeCurrent(OffScreenDisplay(), EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(OffScreenDisplay(), std::exchange(offScreen, EGL_NO_CONTEXT));
    }
    kind = Kind::None;
}

std::string_view GlString(GLenum name)
{
    const GLubyte* text = glGetString(name);
    return text ? reinterpret_cast<const char*>(text) : "";
}

void Begin(Kind newKind)
{
    kind = newKind;
    ++generation;
    const std::string_view extensions = GlString(GL_EXTENSIONS);
    halfFloatTargets = extensions.find("GL_EXT_color_buffer_half_float") != std::string_view::npos ||
                       extensions.find("GL_EXT_color_buffer_float") != std::string_view::npos;
    if (std::string& name = Device::Current().graphicsName; name.empty())
        name = GlString(GL_RENDERER);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
}

/// The window opens and closes without telling us.
void FollowWindow()
{
    if (Window::IsOpen() == (kind == Kind::Window))
        return;
    Close();
    if (Window::IsOpen())
        Begin(Kind::Window);
}

const ResetHook closeContext(&Close);

} // namespace

bool Ensure()
{
    FollowWindow();
    if (kind != Kind::None)
        return kind != Kind::Unavailable;
    if (OpenOffScreen()) {
        Begin(Kind::OffScreen);
        return true;
    }
    kind = Kind::Unavailable;
    Log::Error(fmt::format("Nothing can be drawn: no OpenGL ES 3.0 context (EGL error {:#x})", eglGetError()));
    return false;
}

bool Exists()
{
    FollowWindow();
    return kind == Kind::Window || kind == Kind::OffScreen;
}

int Generation()
{
    return Exists() ? generation : 0;
}

bool CanDrawToHalfFloats()
{
    return halfFloatTargets;
}

} // namespace Engine::Gl::Context
