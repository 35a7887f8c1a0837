#pragma once

#include <span>
#include <string_view>

#include "platform/base/bytes.h"
#include "platform/base/json.h"

namespace kelt {

/// Reads a serialized object graph in the published [MS-NRBF] format as plain data: a record becomes an object without
/// its null members, and an array or a generic list becomes an array.
///
/// The file chooses no code. It may name only the classes whose names end like one of `recordTypes`, and lists of those
/// and of integers; libraries are ignored. Throws for any other, for a malformed file, for a cycle, and for references
/// that blow the data up far beyond the file's size.
Json ReadObjectGraph(ByteSpan bytes, std::span<const std::string_view> recordTypes);

}  // namespace kelt
