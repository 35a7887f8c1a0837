#pragma once

#include "platform/base/bytes.h"
#include "platform/base/json.h"

/// MessagePack, with Json as its values.
namespace kelt::message_pack {

Bytes Encode(const Json& value);

/// Reads the first value. Binary and extension data become strings, and a map's keys become their text. Throws an Error
/// for malformed data.
Json Decode(ByteSpan bytes);

}  // namespace kelt::message_pack
