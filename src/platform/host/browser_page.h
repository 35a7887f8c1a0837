#pragma once

#include <memory>
#include <string>

namespace kelt {

/// The web page that hosts the client in a browser. It lays text boxes of its own over the game's input fields, since
/// only those can use the system's input methods. Main thread only.
class BrowserPage {
 public:
  using Text = const std::string&;

  virtual ~BrowserPage() = default;

  /// Null unless the client behaves as in a browser and a host has installed its page.
  static BrowserPage* instance();
  static void Install(std::shared_ptr<BrowserPage> page);

  /// Shows the box of a field over a rectangle of the screen. `receiver` names the scene object to answer to.
  virtual void InputShow(Text receiver, Text inputId, Text text, Text fontSize, Text index, Text rectangle) = 0;
  virtual void InputRemove(Text inputId) = 0;
};

}  // namespace kelt
