#pragma once

#include <string>
#include <vector>

#include "app/util/convert.h"
#include "platform/base/text.h"

namespace kelt {

class StringUtil {
 public:
  static std::string Append(const std::vector<std::string>& texts) { return text::Join(texts, ""); }
  /// Nil adds nothing.
  static std::string Append(const std::vector<reflect::Value>& values) { return Append(convert::ToTexts(values)); }
};

}  // namespace kelt
