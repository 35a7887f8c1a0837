#include "platform/gfx/device/device_object.h"

#include <GLES3/gl3.h>

#include "platform/gfx/device/graphics_device.h"
#include "platform/gfx/device/pipeline.h"

namespace kelt {
namespace {

struct KindFunctions {
  void (*create)(GLsizei, GLuint*);
  void (*destroy)(GLsizei, const GLuint*);
};

// In the order of DeviceObject::Kind.
constexpr KindFunctions kFunctions[] = {
    {glGenTextures, glDeleteTextures},
    {glGenBuffers, glDeleteBuffers},
    {glGenVertexArrays, glDeleteVertexArrays},
    {glGenFramebuffers, glDeleteFramebuffers},
    {glGenRenderbuffers, glDeleteRenderbuffers},
    {[](GLsizei, GLuint* name) { *name = glCreateProgram(); },
     [](GLsizei, const GLuint* name) { glDeleteProgram(*name); }},
};

}  // namespace

DeviceObject::DeviceObject(Kind kind) : generation_(GraphicsDevice::generation()), kind_(kind) {
  kFunctions[static_cast<int>(kind_)].create(1, &name_);
  ++GraphicsDevice::stats().deviceObjectsCreated;
}

DeviceObject::~DeviceObject() {
  if (!*this) return;
  // Drawing that waits may still use it, and a name that is freed is soon given again.
  Pipeline::Invalidate();
  kFunctions[static_cast<int>(kind_)].destroy(1, &name_);
}

DeviceObject::operator bool() const { return name_ != 0 && generation_ == GraphicsDevice::generation(); }

}  // namespace kelt
