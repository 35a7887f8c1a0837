/*
 * Gives the GUI tests a common base: a stage with an atlas, helpers that put labels and sprites on
 * it, and helpers that look at the drawn result. Picture runs a frame and captures the screen, and
 * Find and ColorOn build on it, so every look at the pixels also advances the world and delivers
 * queued input. Both convert between screen pixels and stage coordinates, whose origin is the
 * centre.
 */
#pragma once

#include <gmock/gmock.h>

#include <ostream>

#include "platform/gfx/screen.h"
#include "platform/gui/events/ui_listener.h"
#include "platform/gui/input/input.h"
#include "platform/gui/widgets/label.h"
#include "platform/gui/widgets/sprite.h"
#include "platform/gui/widgets/texture_widget.h"
#include "support/pixels.h"
#include "support/ui_stage.h"
#include "support/world_test.h"

namespace kelt::test {

using testing::ElementsAre;
using testing::IsEmpty;

// Compares x and y alone, so it takes two- and three-dimensional vectors and ignores z. The
// distance must stay below 0.2.
MATCHER_P2(IsAt, x, y, "") {
  *result_listener << "is at " << arg.x << ", " << arg.y;
  return Vector2::Distance({arg.x, arg.y}, {static_cast<float>(x), static_cast<float>(y)}) < 0.2f;
}

/// A stage of 400 by 300 pixels. The test fails if it leaves an error in the log.
class GuiTest : public WorldTest {
 protected:
  void TearDown() override { EXPECT_THAT(log.errors(), IsEmpty()); }

  /// Runs a frame.
  static Image Picture(const std::string& label = "picture") {
    Step();
    return Keep(Screen::Capture(), label);
  }

  /// Where that colour is in the next frame, in the stage's coordinates.
  Rect Find(Color color) const {
    // A missing colour gives an empty rectangle, which is returned unshifted so that it equals
    // `Rect{}`. Otherwise the lower left corner is made relative to the centre: a 60 by 60 box in
    // the middle gives {-30, -30, 60, 60}.
    const Rect found = FindPixels(Picture(), color).value_or(Rect{});
    const Vector2 center = ui.ToScreen({});
    return found.width == 0 ? Rect{} : Rect{found.x - center.x, found.y - center.y, found.width, found.height};
  }

  Color ColorOn(Vector2 position) const { return ColorAt(Picture(), ui.ToScreen(position)); }

  Ref<Label> AddLabel(const std::string& text, Vector2 size, const Ref<Component>& parent = nullptr) const {
    const Ref<Label> label = ui.Add<Label>(parent);
    label->SetSize(RoundToInt(size.x), RoundToInt(size.y));
    label->SetText(text);
    return label;
  }

  Ref<Sprite> AddSprite(const std::string& name, const Ref<Component>& parent = nullptr, Vector2 position = {}) const {
    const Ref<Sprite> sprite = ui.Add<Sprite>(parent, position);
    sprite->SetAtlas(atlas);
    sprite->SetSpriteName(name);
    return sprite;
  }

  UiStage ui;
  Ref<Atlas> atlas = UiStage::MakeAtlas();
};

}  // namespace kelt::test

namespace kelt {

// Lets GoogleTest print rectangles readably in failures. It must be in the namespace of Rect to be
// found.
inline void PrintTo(const Rect& rect, std::ostream* out) {
  *out << "{" << rect.x << ", " << rect.y << ", " << rect.width << ", " << rect.height << "}";
}

}  // namespace kelt
