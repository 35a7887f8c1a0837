/*
 * Reads a text asset's bytes as text, past a UTF-8 byte-order mark.
 */
#include "platform/world/content/asset.h"

namespace kelt {

// `bytes()` still has the mark, so it can be 3 bytes longer than this.
std::string_view TextAsset::text() const {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  const std::string_view all = AsText(bytes_);
  return all.starts_with(kByteOrderMark) ? all.substr(kByteOrderMark.size()) : all;
}

}  // namespace kelt
