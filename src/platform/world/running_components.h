#pragma once

#include <vector>

#include "platform/base/event.h"
#include "platform/world/component.h"

namespace kelt {

/// The running components that implement `Hook`, in the order they were enabled. A layer that calls a hook of its own
/// every frame keeps one of these, made when it is installed.
template <class Hook>
class RunningComponents {
 public:
  RunningComponents() {
    Component::toggled().Add(this, [this](Component& component, bool running) { Toggle(component, running); });
  }
  ~RunningComponents() { Component::toggled().Remove(this); }
  RunningComponents(const RunningComponents&) = delete;
  RunningComponents& operator=(const RunningComponents&) = delete;

  /// Calls `action(Hook&)` for each, logging exceptions. The action may enable, disable and destroy components.
  template <class Action>
  void ForEach(Action action) {
    if (walks_++ == 0) std::erase(hooks_, nullptr);
    for (size_t i = 0, count = hooks_.size(); i < count; ++i) {
      if (hooks_[i]) Guarded([&] { action(*hooks_[i]); });
    }
    --walks_;
  }

 private:
  void Toggle(Component& component, bool running) {
    Hook* const hook = dynamic_cast<Hook*>(&component);
    if (!hook) return;
    if (running) return hooks_.push_back(hook);
    for (Hook*& listed : hooks_) {
      if (listed == hook) listed = nullptr;
    }
  }

  std::vector<Hook*> hooks_;
  int walks_ = 0;
};

}  // namespace kelt
