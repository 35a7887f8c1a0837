#pragma once

#include <cstdint>
#include <string_view>

namespace kelt {

/// Throws when the volume of `path`, which must exist, has less room than `bytes`, the rest of a file that the server
/// at `address` says it will send, once `freed` bytes of an older copy are gone. So a claim that cannot fit writes
/// nothing, instead of filling the disk first.
void RequireRoomFor(std::string_view address, int64_t bytes, std::string_view path, int64_t freed = 0);

}  // namespace kelt
