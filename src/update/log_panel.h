#pragma once

#include <string>

#include "platform/world/component.h"

namespace kelt {

class Button;
class TextList;

/// Shows the errors that the engine has captured, and dumps them into a file for support.
class LogPanel final : public Component {
 public:
  // The template binds these to its buttons.
  void _OnBtnClick(const Ref<SceneObject>& go);
  void ClearLog(const Ref<SceneObject>& go);

  Ref<Button> btn;
  Ref<TextList> textList;
  /// Below the persistent data folder.
  std::string dbPath = "/log.txt";

 private:
  void OnCreate() override;
  void OnDestroy() override;
  void _OnLogChange(const std::string& text);
  void Dump(const std::string& text) const;
};

}  // namespace kelt
