#pragma once

#include <memory>
#include <optional>

#include "net/events/net_event.h"
#include "platform/base/bytes.h"
#include "platform/reflect/fwd.h"

namespace kelt {

class Json;
class RingBuffer;

/// A received packet. These are pooled: a listener must not keep one.
class NetDataEvent final : public NetEvent {
 public:
  /// The type of a command's events: at least four upper-case hexadecimal digits.
  static std::string TypeOf(int cmd);
  /// A decoded MessagePack body as lists, maps with text keys and scalars.
  static reflect::Value Convert(const Json& ob);

  NetDataEvent& Init(int cmd, int stamp, std::optional<Bytes> body);
  /// The body is the next `length` bytes of the ring.
  NetDataEvent& Init(int cmd, int stamp, size_t length, RingBuffer& ringBuffer);
  void Clear() override;

  int cmd() const { return _cmd; }
  int stamp() const { return _stamp; }
  /// None for a frame without one.
  std::optional<ByteSpan> body() const;

  /// Takes the body out of the ring, if it is still there. Events must do so in the order they were queued.
  void loadBody();

 private:
  int _stamp = 0;
  int _cmd = 0;
  std::shared_ptr<Bytes> body_str;
  size_t bodyLength = 0;
  RingBuffer* _ringBuffer = nullptr;
};

}  // namespace kelt
