/*
 * Gives a widget the size that UIUtil reports, once on creation and again in each update that
 * passes the version and platform check.
 */
#include "ui/controls/re_size_to_screen_size.h"

#include "app/game_config.h"
#include "platform/base/application.h"
#include "platform/gui/widgets/widget.h"
#include "ui/ui_util.h"

namespace kelt {

namespace {

constexpr int kLastVersionWithFixedSize = 61;

}  // namespace

void ReSizeToScreenSize::OnCreate() {
  widget = GetComponent<Widget>();
  Resize();
}

void ReSizeToScreenSize::Update() {
  const Ref<GameConfig>& config = GameConfig::instance();
  // A csVersion of 61 leaves the first size in place; from 62 on, PC assets or the editor make it
  // follow a window that changes.
  if (config && config->csVersion > kLastVersionWithFixedSize && (config->usePCAssets || Application::isEditor())) {
    Resize();
  }
}

void ReSizeToScreenSize::Resize() {
  if (!widget) return;
  const Vector2 size = UIUtil::QelmSize();
  if (resizeWidth) widget->SetWidth(CeilToInt(size.x));
  if (resizeHeight) widget->SetHeight(CeilToInt(size.y));
}

}  // namespace kelt
