#pragma once

#include "platform/world/component.h"

namespace kelt {

/// The base of the framework's own widget components.
class UISelfComponent : public Component {
 public:
  /// Kept for the scripts; no widget reads it.
  bool useLuaParam = true;
  bool IsDispose = false;

  /// What scripts call as `Dispose`, a name that in C++ belongs to an object's destruction. The component runs on.
  virtual void DisposeWidget() { IsDispose = true; }
};

}  // namespace kelt
