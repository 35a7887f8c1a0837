#pragma once

#include "platform/gui/controls/button.h"
#include "platform/gui/widgets/label.h"
#include "platform/gui/widgets/texture_widget.h"

namespace kelt {

// The engine's own three UI components: the toolkit's, set up to be of use without an atlas or any styling.

/// Text that is shown as it is written.
class PlainText : public Label {
 public:
  PlainText() { SetMarkup(false); }
};

/// A texture, or a plain colour without one.
class PlainImage : public TextureWidget {
 public:
  PlainImage() { SetSolid(true); }
};

/// A button that does not react to hovering.
class PlainButton : public Button {
 public:
  PlainButton() { hoverTint = Color::White(); }
};

}  // namespace kelt
