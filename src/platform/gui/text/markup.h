#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/math/color.h"

namespace kelt {

/// Follows the colour tags through a text.
class MarkupReader {
 public:
  /// Steps past the tag at `position`. False when none starts there.
  bool ReadTag(std::string_view text, size_t& position);
  std::optional<Color32> color() const;

 private:
  std::vector<Color32> colors_;
};

/// The tag that sets the colour, and the one that ends it.
std::string ColorTag(Color32 color);
inline constexpr std::string_view kEndColorTag = "[-]";

}  // namespace kelt
