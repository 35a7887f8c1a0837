#pragma once

#include <memory>
#include <vector>

#include "platform/reflect/ref.h"

namespace kelt {

class Material;
class Texture;
class UiBatch;
class Widget;

/// A run of a panel's widgets that is drawn in one go.
class DrawCall {
 public:
  DrawCall(Ref<Texture> texture, Ref<Material> material);
  ~DrawCall();

  int renderQueue() const { return renderQueue_; }

 private:
  friend class Panel;

  /// Whether the widget draws with this call's texture and material.
  bool Suits(const Widget& widget) const;
  void Build();

  Ref<Texture> texture_;
  Ref<Material> material_;
  std::vector<Widget*> widgets_;
  std::unique_ptr<UiBatch> batch_;
  int renderQueue_ = 0;
  bool changed_ = true;
};

}  // namespace kelt
