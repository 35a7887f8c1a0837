#include "platform/gui/widgets/draw_call.h"

#include "platform/gfx/meshes/mesh_data.h"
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

// A widget that is refreshed often gives the same vertices again, as when a script sets a value that it already has.
// Its mesh then keeps its version, and what was drawn with it need not be drawn again.
bool DrawCall::IsBuilt() const {
  const MeshData& built = batch_->data();
  size_t at = 0;
  for (const Widget* widget : widgets_) {
    for (const UiVertex& vertex : widget->vertices_) {
      if (at == built.positions.size() || !(built.positions[at] == vertex.position) || !(built.uv[at] == vertex.uv) ||
          !(built.colors[at] == vertex.color)) {
        return false;
      }
      ++at;
    }
  }
  return at == built.positions.size();
}

void DrawCall::Build() {
  changed_ = false;
  if (IsBuilt()) return;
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
