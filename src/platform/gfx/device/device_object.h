#pragma once

#include <cstdint>
#include <utility>

namespace kelt {

/// Owns one OpenGL object, or none. It may outlive the device: it then reads as empty.
class DeviceObject {
 public:
  enum class Kind : uint8_t { Texture, Buffer, VertexArray, Framebuffer, Renderbuffer, Program };

  DeviceObject() = default;
  /// The device must be open.
  explicit DeviceObject(Kind kind);
  DeviceObject(DeviceObject&& other) noexcept { *this = std::move(other); }
  DeviceObject& operator=(DeviceObject&& other) noexcept {
    std::swap(name_, other.name_);
    std::swap(generation_, other.generation_);
    std::swap(kind_, other.kind_);
    return *this;
  }
  ~DeviceObject();

  explicit operator bool() const;
  uint32_t name() const { return name_; }

 private:
  uint32_t name_ = 0;
  uint16_t generation_ = 0;
  Kind kind_ = Kind::Texture;
};

}  // namespace kelt
