#include "platform/gui/widgets/draw_call.h"

#include "platform/gui/widgets/ui_batch.h"
#include "platform/gui/widgets/widget.h"

namespace kelt {

DrawCall::DrawCall(Ref<Texture> texture, Ref<Material> material)
    : texture_(std::move(texture)),
      material_(std::move(material)),
      batch_(std::make_unique<UiBatch>(texture_, material_)) {}

DrawCall::~DrawCall() = default;

bool DrawCall::Suits(const Widget& widget) const {
  return widget.mainTexture() == texture_ && widget.material() == material_;
}

void DrawCall::Build() {
  changed_ = false;
  size_t count = 0;
  for (const Widget* widget : widgets_) count += widget->vertices_.size();

  MeshData& mesh = batch_->Edit(count);
  Vector3* position = mesh.positions.data();
  Vector2* uv = mesh.uv.data();
  Color32* color = mesh.colors.data();
  for (const Widget* widget : widgets_) {
    for (const UiVertex& vertex : widget->vertices_) {
      *position++ = vertex.position;
      *uv++ = vertex.uv;
      *color++ = vertex.color;
    }
  }
}

}  // namespace kelt
