/*
 * Carries a packet's command, stamp and body. The body is either handed over at Init or left in
 * the ring until loadBody copies it out, and body() reports none until then.
 */
#include "net/events/net_data_event.h"

#include <fmt/core.h>

#include "net/buffers/array_pool_fix_length.h"
#include "net/buffers/ring_buffer.h"
#include "platform/base/json.h"
#include "platform/reflect/value.h"

namespace kelt {

// The cast keeps a negative command from printing a minus sign: 26 gives "001A" and -1 gives
// "FFFFFFFF".
std::string NetDataEvent::TypeOf(int cmd) { return fmt::format("{:04X}", static_cast<uint32_t>(cmd)); }

reflect::Value NetDataEvent::Convert(const Json& ob) {
  if (ob.IsArray()) {
    reflect::Value::List items;
    for (const Json& item : ob.AsArray()) items.push_back(Convert(item));
    return items;
  }
  if (ob.IsObject()) {
    reflect::Value::Map entries;
    for (const auto& [key, value] : ob.AsObject()) entries.emplace_back(key, Convert(value));
    return entries;
  }
  if (ob.IsBool()) return ob.AsBool();
  // Asked before IsNumber, so that whole numbers stay 64-bit integers instead of becoming doubles.
  if (ob.IsInteger()) return ob.AsInt64();
  if (ob.IsNumber()) return ob.AsDouble();
  if (ob.IsString()) return ob.AsString();
  return {};
}

NetDataEvent& NetDataEvent::Init(int cmd, int stamp, std::optional<Bytes> body) {
  Clear();
  type = TypeOf(cmd);
  _cmd = cmd;
  _stamp = stamp;
  if (body) body_str = std::make_shared<Bytes>(std::move(*body));
  return *this;
}

NetDataEvent& NetDataEvent::Init(int cmd, int stamp, size_t length, RingBuffer& ringBuffer) {
  // Goes first, because it clears the length and the ring.
  Init(cmd, stamp, std::nullopt);
  bodyLength = length;
  _ringBuffer = &ringBuffer;
  return *this;
}

void NetDataEvent::Clear() {
  NetEvent::Clear();
  body_str.reset();
  bodyLength = 0;
  _ringBuffer = nullptr;
}

std::optional<ByteSpan> NetDataEvent::body() const {
  return body_str ? std::optional<ByteSpan>(*body_str) : std::nullopt;
}

void NetDataEvent::loadBody() {
  // Forgetting the ring makes a second call harmless: it would otherwise consume the next packet's
  // bytes.
  RingBuffer* ring = std::exchange(_ringBuffer, nullptr);
  if (!ring || bodyLength == 0) return;
  static const ArrayPoolFixLength<uint8_t> arrayPool;
  // Below 1024 bytes this array is shared, so loading another body of equal length overwrites this
  // one.
  body_str = arrayPool.Alloc(bodyLength);
  ring->readBuffer(*body_str);
  ring->clear(bodyLength);
}

}  // namespace kelt
