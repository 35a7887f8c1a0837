#pragma once

#include <gmock/gmock.h>

#include "platform/gfx/graphics.h"
#include "platform/gfx/screen.h"
#include "support/pixels.h"
#include "support/test_scene.h"
#include "support/world_test.h"

namespace kelt::test {

/// A screen of 160 x 100 with the flat camera, so ten pixels to a unit. A test fails on errors that it has not taken.
template <class Base>
class Drawing : public Base {
 protected:
  Drawing() {
    Screen::SetResolution(160, 100);
    camera = MakeFlatCamera();
  }
  ~Drawing() override { EXPECT_THAT(this->log.errors(), testing::IsEmpty()); }

  /// Draws a frame.
  Color ColorNowAt(Vector3 point = {}) { return ColorAtPoint(NextPicture(), camera, point); }

  static int DrawCallsOfAFrame() {
    const int64_t before = Graphics::stats().drawCalls;
    Base::Step(1, 0);
    return static_cast<int>(Graphics::stats().drawCalls - before);
  }

  std::vector<std::string> TakeErrors() {
    const std::vector<std::string> errors = this->log.errors();
    this->log.Clear();
    return errors;
  }

  Ref<Camera> camera;
};

using DrawingTest = Drawing<WorldTest>;

}  // namespace kelt::test
