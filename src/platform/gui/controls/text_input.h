#pragma once

#include <string>

#include "platform/base/event.h"
#include "platform/gui/controls/control.h"

namespace kelt {

class Label;

/// One line of text that the player edits while its object is selected. What is typed is never read as markup.
class TextInput : public Control {
 public:
  enum class Validation { None, Integer, Decimal, Alphanumeric };

  /// Without one, the first label on or below the object.
  Ref<Label> label;
  /// Shown, fainter, while the input is empty and not selected.
  std::string placeholder;
  /// In characters; 0 sets no limit.
  int characterLimit = 0;
  Validation validation = Validation::None;
  bool password = false;

  Event<> onChange;
  /// The return key was pressed.
  Event<> onSubmit;

  std::string value() const;
  /// Leaves out what the validation and the limit refuse.
  void SetValue(const std::string& value);
  bool isSelected() const;
  void SetSelected(bool selected);
  void Submit();

  void OnSelect(bool selected) override;
  void OnKey(KeyCode key) override;
  void OnText(std::string_view typed) override;

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Update() override;
  void Insert(std::string_view text);
  bool Accepts(char32_t character) const;
  void Erase(size_t position);
  void Changed();
  void Show();
  std::string FittingPart();

  std::u32string value_;
  size_t caret_ = 0;
  /// The first character shown, when the text is wider than the label.
  size_t firstShown_ = 0;
  int caretByte_ = 0;
  float blinkStart_ = 0;
};

}  // namespace kelt
