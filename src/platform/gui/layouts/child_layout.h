#pragma once

#include <vector>

#include "platform/gui/widgets/pivot.h"
#include "platform/world/scene_object.h"

namespace kelt {

/// The base of the components that arrange their object's children. It does so when it starts and when asked.
class ChildLayout : public Component {
 public:
  enum class Sorting { None, ByName };

  Sorting sorting = Sorting::None;
  /// Whether inactive children are passed over.
  bool hideInactive = true;
  /// The point of the arrangement that lies at the object's position.
  Pivot pivot = Pivot::TopLeft;

  void Reposition();
  /// Repositions in the next update.
  void MarkForReposition() { pending_ = true; }
  /// In the order in which they are arranged.
  std::vector<Ref<Transform>> GetChildList() const;

 protected:
  void Start() override;
  virtual void Arrange(const std::vector<Ref<Transform>>& children) = 0;

 private:
  void Update() override;

  bool pending_ = true;
};

}  // namespace kelt
