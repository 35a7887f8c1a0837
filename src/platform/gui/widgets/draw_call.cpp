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
// The mesh is edited only from the first vertex that differs, so that one that comes out the same keeps its version,
// and what was drawn with it need not be drawn again.
void DrawCall::Build() {
  changed_ = false;
  size_t count = 0;
  for (const Widget* widget : widgets_) count += widget->vertices_.size();

  const MeshData& built = batch_->data();
  MeshData* mesh = built.positions.size() == count ? nullptr : &batch_->Edit(count);
  size_t at = 0;
  for (const Widget* widget : widgets_) {
    for (const UiVertex& vertex : widget->vertices_) {
      if (!mesh && built.positions[at] == vertex.position && built.uv[at] == vertex.uv &&
          built.colors[at] == vertex.color) {
        ++at;
        continue;
      }
      if (!mesh) mesh = &batch_->Edit(count);
      mesh->positions[at] = vertex.position;
      mesh->uv[at] = vertex.uv;
      mesh->colors[at] = vertex.color;
      ++at;
    }
  }
}

}  // namespace kelt
