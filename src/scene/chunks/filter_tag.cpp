/*
 * Copies lightmap placement between renderers and a list, and finds the grid cells that an
 * object's bounds touch. checkBounds starts at the cell of the bounds' centre, and FindRect
 * spreads from there, with CheckRect as the test for each cell.
 */
#include "scene/chunks/filter_tag.h"

#include <algorithm>
#include <cmath>

#include "platform/gfx/renderers/renderer.h"
#include "platform/world/scene_object.h"

namespace kelt {

void FilterTag::SaveLightSetting() {
  data.clear();
  matList.clear();
  for (const Ref<Renderer>& renderer : GetComponentsInChildren<Renderer>()) {
    data.push_back({renderer->lightmapIndex, renderer->lightmapScaleOffset});
    // A renderer without a material adds to `data` only, so the two lists need not share indices.
    if (const Ref<Material> material = renderer->sharedMaterial()) matList.push_back(material);
  }
}

void FilterTag::LoadLightSetting(const std::vector<LightmapData>& ld) {
  const std::vector<Ref<Renderer>> renderers = GetComponentsInChildren<Renderer>();
  // Entries pair with renderers by position, and a surplus on either side is ignored.
  for (size_t i = 0; i < std::min(renderers.size(), ld.size()); ++i) {
    renderers[i]->lightmapIndex = ld[i].lightmapIndex;
    renderers[i]->lightmapScaleOffset = ld[i].lightmapScaleIffset;
  }
}

void FilterTag::checkBounds(const Bounds& b) {
  FindRect(b, FloorToInt(b.center.x) >> compressLengh, FloorToInt(b.center.z) >> compressLengh, set);
}

void FilterTag::FindRect(const Bounds& b, int row, int col, Cells& cells) const {
  for (std::vector<std::pair<int, int>> frontier{{row, col}}; !frontier.empty();) {
    const auto [fromX, fromZ] = frontier.back();
    frontier.pop_back();
    for (int x = fromX - 1; x <= fromX + 1; ++x) {
      for (int z = fromZ - 1; z <= fromZ + 1; ++z) {
        const Vector3 corner{static_cast<float>(x << compressLengh), 0, static_cast<float>(z << compressLengh)};
        // Only a newly added cell joins the frontier, which is what ends the search.
        if (CheckRect(b, corner) && cells[x].try_emplace(z, corner).second) frontier.emplace_back(x, z);
      }
    }
  }
}

bool FilterTag::CheckRect(const Bounds& b, Vector3 p) const {
  const float half = std::ldexp(0.5f, compressLengh);
  const auto overlapsAlong = [&](int axis) {
    // With compressLengh 4, a point at 20 has its cell's centre at 24. Bounds centred at 10 with
    // extent 6 just touch it, as 14 <= 6 + 8.
    const float cellCentre = static_cast<float>(FloorToInt(p[axis]) >> compressLengh << compressLengh) + half;
    return std::abs(b.center[axis] - cellCentre) <= std::abs(b.extents()[axis]) + half;
  };
  return overlapsAlong(0) && overlapsAlong(2);
}

Matrix4x4 FilterTag::_CreateMatrix(const Transform& transform) {
  return Matrix4x4::TRS({}, transform.localRotation(), Vector3::One());
}

}  // namespace kelt
