/*
 * Turns a texture, a material and a mesh of quads into a draw that cameras can pick up. Edit hands
 * out the mesh buffers to be filled, Show takes over the frame's placement, alpha and clips, and
 * CollectDraws passes on pointers to that state, so Show has to run before cameras collect and the
 * batch has to outlive the items. AddClip works clips out ahead as matrix rows, which leaves the
 * shader a multiplication and a minimum.
 */
#include "platform/gui/widgets/ui_batch.h"

#include <algorithm>

#include "platform/gfx/shared_asset.h"

namespace kelt {
namespace {

constexpr std::string_view kShaderSource = R"(
@shader Kelt/Ui
@queue Transparent
@tag RenderType Transparent
@keywords PANEL_CLIP
@blend SrcAlpha OneMinusSrcAlpha One OneMinusSrcAlpha
@zwrite Off
@ztest Always
@cull Off
@property _MainTex texture white
@property _PanelAlpha float 1
#ifdef PANEL_CLIP
uniform mat4 _PanelClipAxes0, _PanelClipAxes1;
uniform vec4 _PanelClipSlopes0, _PanelClipSlopes1;
VARYING vec4 vClip0, vClip1;
#endif
@vertex
void main() {
  gl_Position = ClipPosition();
  vUV = aUV;
  vColor = vec4(aColor.rgb, aColor.a * _PanelAlpha);
#ifdef PANEL_CLIP
  vClip0 = _PanelClipAxes0 * ObjectPosition();
  vClip1 = _PanelClipAxes1 * ObjectPosition();
#endif
}
@fragment
void main() {
  fragColor = texture(_MainTex, vUV) * vColor;
#ifdef PANEL_CLIP
  vec4 inside = min((1.0 - abs(vClip0)) * _PanelClipSlopes0, (1.0 - abs(vClip1)) * _PanelClipSlopes1);
  fragColor.a *= clamp(min(min(inside.x, inside.y), min(inside.z, inside.w)), 0.0, 1.0);
#endif
}
)";

// Has to match the name under @keywords and in the #ifdef lines of the shader source.
constexpr std::string_view kClipKeyword = "PANEL_CLIP";
// In units: what stands in for an edge, or a region, of no width.
constexpr float kThinnest = 0.01f;

}  // namespace

Ref<Shader> UiShader() {
  static Ref<Shader> shader;
  return SharedAsset(shader, "Kelt/Ui", [] { return New<Shader>(kShaderSource, "Kelt/Ui"); });
}

void PanelLook::AddClip(const Matrix4x4& toClipSpace, const Rect& area, Vector2 softness) {
  if (clipCount == kMaxClips) return;
  const Vector2 half = {std::max(area.width / 2, kThinnest), std::max(area.height / 2, kThinnest)};
  // The row yields x in clip space; taking the centre off its last element and dividing by the
  // half width puts the edges at -1 and 1. For an area from 100 to 300, x = 250 becomes 0.5.
  const Vector4 x = (toClipSpace.GetRow(0) - Vector4{0, 0, 0, area.center().x}) * (1 / half.x);
  const Vector4 y = (toClipSpace.GetRow(1) - Vector4{0, 0, 0, area.center().y}) * (1 / half.y);
  // Lets the alpha reach 1 at `softness` units inside the edge: a half width of 100 and a softness
  // of 20 give a slope of 5, so 10 units inside it is (1 - 0.9) * 5 = 0.5.
  const Vector2 slope = {half.x / std::max(softness.x, kThinnest), half.y / std::max(softness.y, kThinnest)};

  // The places that are still free repeat this clip, which changes nothing, since the shader takes the least.
  for (int place = clipCount++; place < kMaxClips; ++place) {
    const bool isFirstOfPair = place % 2 == 0;
    clipAxes[place / 2].SetRow(isFirstOfPair ? 0 : 2, x);
    clipAxes[place / 2].SetRow(isFirstOfPair ? 1 : 3, y);
    Vector4& slopes = clipSlopes[place / 2];
    (isFirstOfPair ? slopes.x : slopes.z) = slope.x;
    (isFirstOfPair ? slopes.y : slopes.w) = slope.y;
  }
}

// `material_` is made from the member `custom_`, since the parameter has been moved from by then;
// this relies on `custom_` being declared before `material_`.
UiBatch::UiBatch(Ref<Texture> texture, Ref<Material> custom)
    : texture_(std::move(texture)),
      custom_(std::move(custom)),
      material_(custom_ ? custom_->Clone() : New<Material>(UiShader())),
      mesh_(New<Mesh>()) {}

UiBatch::~UiBatch() {
  SetShown(false);
  DestroyImmediate(material_);
  DestroyImmediate(mesh_);
}

MeshData& UiBatch::Edit(size_t vertexCount) {
  InvalidateBounds();
  MeshData& data = mesh_->Edit();
  // Triangles are added just for new quads, since those of earlier quads go on pointing at the
  // same vertices. `vertexCount` has to be a multiple of 4.
  for (size_t first = data.positions.size(); first < vertexCount; first += 4)
    data.AddQuad(static_cast<uint32_t>(first));
  // Going from 8 vertices to 4 cuts 12 indices to 6, so that none points past the end.
  if (!data.subMeshes.empty()) data.subMeshes.front().resize(vertexCount / 4 * 6);
  data.positions.resize(vertexCount);
  data.uv.resize(vertexCount);
  data.colors.resize(vertexCount);
  return data;
}

const MeshData& UiBatch::data() const { return mesh_->data(); }

void UiBatch::Show(const PanelLook& look, int renderQueue, int sortingOrder) {
  static const PropertyId kMainTexture = "_MainTex", kPanelAlpha = "_PanelAlpha";
  SetShown(texture_ && look.alpha > 0);
  if (look.localToWorld != localToWorld_ || look.layer != layer_) InvalidateBounds();
  localToWorld_ = look.localToWorld;
  layer_ = look.layer;
  sortingOrder_ = sortingOrder;
  material_->SetRenderQueue(renderQueue);

  // Scripts go on changing the material that they gave, not the copy.
  if (custom_) properties_ = custom_->properties();
  // Has to follow the copy above, which replaces the whole block.
  properties_.SetTexture(kMainTexture, texture_);
  properties_.SetFloat(kPanelAlpha, look.alpha);
  SetClipping(look);
}

void UiBatch::SetClipping(const PanelLook& look) {
  static const PropertyId kAxes[] = {"_PanelClipAxes0", "_PanelClipAxes1"};
  static const PropertyId kSlopes[] = {"_PanelClipSlopes0", "_PanelClipSlopes1"};
  // Clip values of an earlier frame may stay in `properties_`; without the keyword the shader does
  // not read them.
  if (look.clipCount == 0) return material_->DisableKeyword(kClipKeyword);
  material_->EnableKeyword(kClipKeyword);
  for (size_t pair = 0; pair < look.clipAxes.size(); ++pair) {
    properties_.SetMatrix(kAxes[pair], look.clipAxes[pair]);
    properties_.SetVector(kSlopes[pair], look.clipSlopes[pair]);
  }
}

void UiBatch::CollectDraws(const Camera&, std::vector<DrawItem>& items) {
  items.push_back({.mesh = mesh_.get(),
                   .material = material_.get(),
                   .localToWorld = localToWorld_,
                   .properties = &properties_,
                   .sortingOrder = sortingOrder_});
}

}  // namespace kelt
