#include "engine/graphics/gl/Context.h"

#include "engine/core/Log.h"
#include "engine/core/Reset.h"
#include "engine/device/Device.h"
#include "engine/device/Window.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES3/gl3.h>
#include <dlfcn.h>
#include <fmt/format.h>
#include <link.h>

namespace Engine::Gl::Context {
namespace {

enum class Kind { None, Window, OffScreen, Unavailable };

Kind kind = Kind::None;
int generation = 0;
bool halfFloatTargets = false;
EGLContext offScreen = EGL_NO_CONTEXT;

EGLDisplay display = EGL_NO_DISPLAY;

/// Drivers are not made to be unloaded: once they are gone, what their globals held looks leaked, and loading them
/// again costs more than keeping them. So everything that is loaded once the first display is up stays loaded.
void KeepLibrariesLoaded()
{
    static bool kept = false;
    if (std::exchange(kept, true))
        return;
    dl_iterate_phdr(
        [](dl_phdr_info* library, std::size_t, void*) {
            if (*library->dlpi_name)
                dlopen(library->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}

bool OpenDisplay()
{
    for (EGLDisplay candidate :
         {eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, nullptr, nullptr), eglGetDisplay(EGL_DEFAULT_DISPLAY)})
        if (candidate != EGL_NO_DISPLAY && eglInitialize(candidate, nullptr, nullptr))
            return KeepLibrariesLoaded(), display = candidate, true;
    return false;
}

bool OpenOffScreen()
{
    if (display == EGL_NO_DISPLAY && !OpenDisplay())
        return false;
    if (!eglBindAPI(EGL_OPENGL_ES_API))
        return false;
    constexpr EGLint Version3[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_NONE};
    offScreen = eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, Version3);
    return offScreen != EGL_NO_CONTEXT && eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, offScreen);
}

void CloseOffScreen()
{
    if (offScreen != EGL_NO_CONTEXT) {
        if (eglGetCurrentContext() == offScreen)
            eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(display, std::exchange(offScreen, EGL_NO_CONTEXT));
    }
    kind = Kind::None;
}

/// The driver's threads (the rasteriser's, the shader cache's) belong to the display: only terminating it ends them.
void ShutDown()
{
    CloseOffScreen();
    if (display == EGL_NO_DISPLAY)
        return;
    eglTerminate(std::exchange(display, EGL_NO_DISPLAY));
    // That would also let go of the window's context, which the window ends itself.
    if (!Window::IsOpen())
        eglReleaseThread();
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
    CloseOffScreen();
    if (Window::IsOpen())
        Begin(Kind::Window);
}

const ResetHook shutDown(&ShutDown);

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

// g++ says so by a macro; clang 14 only through __has_feature.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KESTRIX_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(KESTRIX_ADDRESS_SANITIZER)
// The leak checker takes the bounds of a thread's dynamically loaded thread-local block from the 16 bytes before it
// whenever the block starts 16 bytes into a page, as an old C library laid them out. The driver's code generator keeps
// such a block for the drawing thread; when the allocator happens to put it there, those 16 bytes are the allocator's
// own header, and the checker crashes at exit scanning the "range" that they give ("Tracer caught signal 11"). The
// blocks are ordinary heap blocks, reachable from the thread's vector of them, so leaks are still found without it.
extern "C" const char* __asan_default_options() // NOLINT(bugprone-reserved-identifier)
{
    return "intercept_tls_get_addr=0";
}
#endif
