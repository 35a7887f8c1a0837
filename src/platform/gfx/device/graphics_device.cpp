/*
 * Opens or adopts the OpenGL ES context, closes it, and paces the frames drawn with it. `Open`
 * makes a context without a surface and passes it on to `Adopt`, which a window's context enters
 * directly. All state sits in `device`, whose generation tells device objects whether the context
 * that made them is still there.
 */
#include "platform/gfx/device/graphics_device.h"

#define EGL_NO_X11
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES3/gl3.h>

#include "platform/base/error.h"
#include "platform/base/log.h"
#include "platform/base/text.h"
#include "platform/gfx/device/pipeline.h"
#include "platform/gfx/screen.h"
#include "platform/gfx/textures/render_texture.h"

namespace kelt {
namespace {

struct DeviceState {
  EGLDisplay display = EGL_NO_DISPLAY;
  EGLContext context = EGL_NO_CONTEXT;
  uint16_t generation = 0;
  // Never goes back, while `generation` falls to 0 on closing: a first opening is 1, and the next
  // is 2, so objects of the first stay empty.
  uint16_t openings = 0;
  // Once set, `Open` does not try again.
  bool failed = false;
  bool canDrawHalfFloats = false;
  /// Signalled when the GPU has drawn the last frame that was ended.
  GLsync lastFrame = nullptr;
  GraphicsStats stats;
} device;

// Long enough for any frame, short enough that a GPU that has stopped cannot hold the client for good.
constexpr GLuint64 kFrameWait = 2'000'000'000;

void ForgetLastFrame() {
  if (device.lastFrame && glIsSync(device.lastFrame)) glDeleteSync(device.lastFrame);
  device.lastFrame = nullptr;
}

void Require(bool succeeded, const char* step) {
  if (!succeeded) Fail("Cannot draw: {} failed with EGL error {:#x}", step, eglGetError());
}

void CreateSurfacelessContext() {
  device.display = eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  Require(eglInitialize(device.display, nullptr, nullptr), "opening the display");
  Require(eglBindAPI(EGL_OPENGL_ES_API), "choosing OpenGL ES");
  constexpr EGLint kAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_NONE};
  device.context = eglCreateContext(device.display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, kAttributes);
  Require(device.context != EGL_NO_CONTEXT, "creating the context");
  Require(eglMakeCurrent(device.display, EGL_NO_SURFACE, EGL_NO_SURFACE, device.context), "using the context");
}

}  // namespace

bool GraphicsDevice::Open() {
  if (isOpen() || device.failed) return isOpen();
  device.failed = !Guarded(CreateSurfacelessContext);
  if (!device.failed) Adopt();
  return isOpen();
}

void GraphicsDevice::Adopt() {
  device.generation = ++device.openings;
  // Dropped without deleting, as a fence left from before belongs to another context.
  device.lastFrame = nullptr;
  const std::string_view extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
  device.canDrawHalfFloats = text::Contains(extensions, "GL_EXT_color_buffer_half_float") ||
                             text::Contains(extensions, "GL_EXT_color_buffer_float");
  Pipeline::Initialize();
}

void GraphicsDevice::Close() {
  // Fences can be deleted only while the context is still current, so this comes first.
  if (isOpen()) ForgetLastFrame();
  Pipeline::Forget();
  device.generation = 0;
  // An adopted context was never stored here, and its owner destroys it.
  if (device.context == EGL_NO_CONTEXT) return;
  eglMakeCurrent(device.display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  eglDestroyContext(device.display, std::exchange(device.context, EGL_NO_CONTEXT));
}

uint16_t GraphicsDevice::generation() { return device.generation; }
bool GraphicsDevice::canDrawHalfFloats() { return device.canDrawHalfFloats; }
GraphicsStats& GraphicsDevice::stats() { return device.stats; }

void GraphicsDevice::EndFrame() {
  Pipeline::EndFrame();
  if (!isOpen()) return;
  const GLsync frame = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  // The wait below does not flush by itself, so without this the new fence might not reach the
  // GPU.
  glFlush();
  // Waits for the frame before, not the one just fenced, and for 2 seconds at most. The first
  // frame has nothing to wait for.
  if (device.lastFrame) glClientWaitSync(device.lastFrame, 0, kFrameWait);
  ForgetLastFrame();
  device.lastFrame = frame;
}

int64_t GraphicsDevice::FinishPicture() {
  // Has to come before the count is read, since drawing the waiting commands raises it.
  Pipeline::EndFrame();
  return Pipeline::changes();
}

void GraphicsDevice::CopyScreenToWindow(int width, int height) {
  Pipeline::EndFrame();
  const Ref<RenderTexture> screen = Screen::target();
  // A name of 0 means there is nothing to read, and the window is left as it is.
  if (const uint32_t source = screen->PrepareForReading()) {
    Pipeline::CopyFramebuffer(source, {0, 0, screen->width(), screen->height()}, 0, {0, 0, width, height});
  }
}

}  // namespace kelt
