/*
 * Compares pixels as colours, channel by channel within a tolerance, and leaves alpha out. The
 * matcher, the counts and the search share one test, `IsNear`, so a tolerance means the same in
 * each. `Keep` hands its picture back, so it can wrap an expression whether or not it saves
 * anything.
 */
#include "support/pixels.h"

#include <cmath>
#include <cstdlib>

#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/base/text.h"

namespace kelt::test {
namespace {

bool IsNear(Color a, Color b, float tolerance) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

std::string Describe(Color color) { return fmt::format("({:.2f}, {:.2f}, {:.2f})", color.r, color.g, color.b); }

MATCHER_P2(IsNearColor, expected, tolerance, (negation ? "is not " : "is ") + Describe(expected)) {
  *result_listener << "which is " << Describe(arg);
  return IsNear(arg, expected, tolerance);
}

}  // namespace

Color ColorAt(const Image& image, Vector2 position) {
  // Rounds down instead of towards zero: (10.7, 20.2) reads pixel (10, 20), while -0.5 becomes -1
  // and is refused below, not taken for column 0.
  const int x = FloorToInt(position.x), y = FloorToInt(position.y);
  if (x < 0 || y < 0 || x >= image.width || y >= image.height) {
    Fail("({}, {}) is outside the picture of {} x {}", x, y, image.width, image.height);
  }
  return image.At(x, y).ToColor();
}

testing::Matcher<Color> IsColor(Color expected, float tolerance) { return IsNearColor(expected, tolerance); }

int CountPixels(const Image& image, Color color, float tolerance) {
  int count = 0;
  for (const Color32 pixel : image.pixels) count += IsNear(pixel.ToColor(), color, tolerance);
  return count;
}

std::optional<Rect> FindPixels(const Image& image, Color color, float tolerance) {
  std::optional<Bounds> found;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      if (!IsNear(image.At(x, y).ToColor(), color, tolerance)) continue;
      // A pixel is a box of size 1 around its centre, so the result covers whole pixels. Matches
      // at (2, 3) and (4, 3) give x 2, y 3, width 3 and height 1.
      const Bounds pixel = {{x + 0.5f, y + 0.5f, 0}, {1, 1, 0}};
      if (!found) found = pixel;
      found->Encapsulate(pixel);
    }
  }
  if (!found) return std::nullopt;
  return Rect{found->min().x, found->min().y, found->size.x, found->size.y};
}

int CountDifferences(const Image& a, const Image& b, float tolerance) {
  // The loop below indexes both pictures by the first one's count.
  if (a.width != b.width || a.height != b.height) Fail("The pictures differ in size");
  int count = 0;
  for (size_t i = 0; i < a.pixels.size(); ++i)
    count += !IsNear(a.pixels[i].ToColor(), b.pixels[i].ToColor(), tolerance);
  return count;
}

Image Keep(Image image, const std::string& label) {
  const char* const folder = std::getenv("KELT_PICTURES");
  const testing::TestInfo* const test = testing::UnitTest::GetInstance()->current_test_info();
  if (folder && test) {
    const std::string name = fmt::format("{}.{}.{}.png", test->test_suite_name(), test->name(), label);
    // Names of parameterised tests contain "/", which would otherwise be read as folders.
    files::WriteWhole(paths::Join(folder, text::ReplaceAll(name, "/", "-")), image.EncodePng());
  }
  return image;
}

}  // namespace kelt::test
