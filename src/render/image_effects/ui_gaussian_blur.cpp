/*
 * Renders the UI camera once into a full-size temporary and blurs that into a smaller texture,
 * which the widget beside it then shows. Each enabling makes a new texture and runs `Execute`;
 * between enablings the picture stands still unless a caller asks for another.
 */
#include "render/image_effects/ui_gaussian_blur.h"

#include "platform/gfx/screen.h"
#include "platform/gui/widgets/texture_widget.h"
#include "platform/world/scene_object.h"
#include "render/image_effects/effect_targets.h"
#include "ui/ui_util.h"

namespace kelt {
namespace {

constexpr int kBehindItsSiblings = -2;
constexpr int kScreenDivisor = 4;
/// In UI units, so that the picture overlaps the screen's edges.
constexpr Vector2 kOverlap = {20, 10};

}  // namespace

void UIGaussianBlur::OnCreate() {
  GaussianBlur::OnCreate();
  _uiTexture = GetComponent<TextureWidget>();
  if (_uiTexture) _uiTexture->SetDepth(kBehindItsSiblings);
}

void UIGaussianBlur::OnEnable() {
  _uiCamera = FindRootCamera();
  ReleaseTexture();
  _renderTexture = ShrunkTarget(*Screen::target(), kScreenDivisor);
  // A resolution of 1280x720 gives a widget of 1300x730.
  const Vector2 size = UIUtil::GetResolution() + kOverlap;
  if (_uiTexture) _uiTexture->SetSize(CeilToInt(size.x), CeilToInt(size.y));
  Execute();
}

Ref<RenderTexture> UIGaussianBlur::Generate() {
  if (!_renderTexture.get()) return nullptr;
  const ScopedTarget snapshot(Screen::width(), Screen::height());
  // The UI's camera clears no colour, so old contents of the temporary would show through. Without
  // a camera the blur gets just this cleared target.
  ClearTarget(snapshot);
  if (_uiCamera) {
    _uiCamera->targetTexture = snapshot;
    _uiCamera->Render();
    // Must happen before `snapshot` goes out of scope, or the UI would go on drawing into a
    // released temporary instead of the screen.
    _uiCamera->targetTexture = nullptr;
  }
  Blur(snapshot, _renderTexture);
  return _renderTexture;
}

void UIGaussianBlur::Execute() {
  const Ref<RenderTexture> picture = Generate();
  if (_uiTexture) _uiTexture->SetMainTexture(picture);
}

}  // namespace kelt
