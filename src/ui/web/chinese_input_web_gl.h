#pragma once

#include <string>

namespace kelt {

/// The two calls into the hosting page, whose text box can take Chinese input. Outside a browser they do nothing.
class ChineseInputWebGL {
 public:
  using Text = const std::string&;

  /// `QuorlName` names the object to which the page sends the edited text.
  static void InputShow(Text QuorlName, Text InputID, Text text, Text fontsize, Text indexStr, Text inputRectStr);
  static void InputRemove(Text InputID);
};

}  // namespace kelt
