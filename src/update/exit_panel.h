#pragma once

#include "platform/world/component.h"

namespace kelt {

class Button;
class Label;

/// Asks whether to quit. The channel adapter opens it on the back key.
class ExitPanel final : public Component {
 public:
  void _OnClickBtnOk();
  void _OnClickBtnCancle();

  Ref<Button> btnOk;
  Ref<Button> btnCancle;
  Ref<Label> txtTitle;
  Ref<Label> txtCancel;
  Ref<Label> txtConfirm;

 private:
  void Start() override;
  void OnDestroy() override;
};

}  // namespace kelt
