#pragma once

#include "platform/world/component.h"

namespace kelt {

class Label;
class TextInput;
class Widget;

/// The parts of an input field that is edited through the hosting page.
class InputField_WebGL final : public Component {
 public:
  Ref<TextInput> inputField;
  Ref<Widget> widget;
  Ref<Label> label;
};

}  // namespace kelt
