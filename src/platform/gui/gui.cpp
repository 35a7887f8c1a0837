/*
 * Sets up the GUI once per process: it registers the asset formats, then adds the frame callbacks
 * that run input, panel layout and the immediate-mode pass.
 */
#include "platform/gui/gui.h"

#include <utility>

#include "platform/gui/events/event_camera.h"
#include "platform/gui/immediate_gui.h"
#include "platform/gui/input/input.h"
#include "platform/gui/text/font_formats.h"
#include "platform/gui/widgets/atlas.h"
#include "platform/gui/widgets/panel.h"
#include "platform/gui/widgets/ui_batch.h"
#include "platform/world/content/asset_format.h"
#include "platform/world/frame_loop.h"

namespace kelt {

void InstallGui() {
  static bool installed = false;
  if (std::exchange(installed, true)) return;

  AssetFormats::AddDescribed("atlas", reflect::ClassOf<Atlas>(), ".atlas");
  AddFontFormats();
  // From now on materials can name it.
  UiShader();

  // BeginFrame must come first, so that ProcessInput runs when this frame's events have been
  // applied.
  FrameLoop::On(FramePhase::Input).Add([] {
    Input::BeginFrame();
    EventCamera::ProcessInput();
  });
  FrameLoop::On(FramePhase::Layout).Add(Panel::UpdateAll);
  ImmediateGui::Install();
}

}  // namespace kelt
