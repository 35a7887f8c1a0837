#pragma once

#include <functional>
#include <string>

#include "platform/gui/scrolling/center_on_child.h"

namespace kelt {

/// Centres the items of a scroll view, and tells the scripts the name of the one in the centre.
class MyUICenterOnChild final : public CenterOnChild {
 public:
  using OnFinishedCallback = std::function<void(const std::string& name)>;

  /// An item has arrived.
  OnFinishedCallback onFinishedHandler;
  /// Called only by `_onPressed`, which is left to scripts.
  OnFinishedCallback onPressedHandler;

  void _onPressed() const { Report(onPressedHandler); }

 private:
  void Start() override;

  void _OnFinished() const { Report(onFinishedHandler); }
  void Report(OnFinishedCallback handler) const;
};

}  // namespace kelt
