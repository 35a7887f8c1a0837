#pragma once

#include <map>
#include <string>

#include "platform/world/component.h"

namespace kelt {

class InputField_WebGL;

/// Knows the input fields that are edited through the hosting page, and asks the page for their text boxes.
class InputWebGLManage final : public Component {
 public:
  using Text = const std::string&;

  /// The one in the scene, or else a new one that outlives scenes.
  static const Ref<InputWebGLManage>& Instance();

  /// An id keeps its first field.
  void Register(int id, const Ref<InputField_WebGL>& inputFieldT) { QuorlID_InputField.emplace(id, inputFieldT); }
  Ref<InputField_WebGL> GetInputField(int id) const;

  void InputShow(Text inputID, Text text, Text fontsize, Text indexStr, Text inputRectStr) const;
  void InputRemove(Text inputID) const;

 private:
  std::map<int, Ref<InputField_WebGL>> QuorlID_InputField;
};

}  // namespace kelt
