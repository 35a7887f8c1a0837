#pragma once

#include "platform/base/message_pack.h"

namespace kelt {

/// Packet bodies that the framework itself builds or reads. Malformed data throws an Error.
class MsgPackSerializeHelp {
 public:
  static Bytes Serialize(const Json& obj) { return message_pack::Encode(obj); }
  static Json Deserialize(ByteSpan bytes) { return message_pack::Decode(bytes); }
};

}  // namespace kelt
