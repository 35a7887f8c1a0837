/*
 * Runs an immediate-mode GUI: in each Overlay phase RunPass calls the handlers' `OnGUI`, and the
 * controls called from there test the mouse, draw themselves and return their result at once. What
 * has to outlive a call is kept in the single `gui` state, where the pressed and the focused
 * control are known by their rectangles. Areas come in with y pointing down, and OnScreen flips
 * them for both hit tests and drawing.
 */
#include "platform/gui/immediate_gui.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "platform/base/text.h"
#include "platform/gfx/graphics.h"
#include "platform/gfx/screen.h"
#include "platform/gfx/shared_asset.h"
#include "platform/gui/input/input.h"
#include "platform/gui/text/glyph_cache.h"
#include "platform/gui/widgets/ui_batch.h"
#include "platform/gui/widgets/ui_space.h"
#include "platform/world/frame_loop.h"
#include "platform/world/running_components.h"

namespace kelt {
namespace {

constexpr int kFontSize = 13;
constexpr float kPadding = 4;
constexpr float kLayoutFieldWidth = 200;
constexpr Color kFace = {0.2f, 0.2f, 0.2f, 0.85f};
constexpr Color kHoveredFace = {0.32f, 0.32f, 0.32f, 0.9f};
constexpr Color kSunkenFace = {0.06f, 0.06f, 0.06f, 0.9f};
constexpr float kDisabledAlpha = 0.45f;

// Controls have no identity from frame to frame but the place they are drawn at.
struct GuiState {
  bool inPass = false;
  bool enabled = true;
  float nextLayoutY = 0;
  // Matched against a control's area, so a control whose area changes while it is held loses the
  // press.
  std::optional<Rect> pressed;
  std::optional<Rect> focused;
};

GuiState gui;

TextStyle Style() { return {.size = kFontSize, .markup = false}; }

// From the upper left corner to the lower left one.
Rect OnScreen(Rect area) {
  // On a screen 600 high, an area with y 10 and height 30 gets its lower edge at 600 - 40 = 560.
  return {area.x, static_cast<float>(Screen::height()) - area.yMax(), area.width, area.height};
}

bool IsHovered(const Rect& area) { return gui.enabled && OnScreen(area).Contains(Input::mousePosition().xy()); }

// The first control under a new press takes it.
bool IsPressed(const Rect& area) {
  // RunPass empties `pressed` in the frame of a new press. Once a control has claimed it, later
  // ones that overlap that control fail this test.
  if (!gui.pressed && Input::GetMouseButtonDown(0) && IsHovered(area)) gui.pressed = area;
  return gui.enabled && gui.pressed == area;
}

void Draw(const QuadList& quads) {
  static Ref<Material> material;
  SharedAsset(material, "Immediate GUI", [] { return New<Material>(UiShader()); });
  material->SetMainTexture(GlyphCache::instance().texture());
  // Turns pixels into fractions of the screen: x 400 on a screen 800 wide becomes 0.5.
  const Vector2 pixel = {1 / static_cast<float>(Screen::width()), 1 / static_cast<float>(Screen::height())};
  std::vector<ImmediateVertex> vertices;
  for (const Quad& quad : quads) {
    const Color color = quad.color.WithAlpha(quad.color.a * (gui.enabled ? 1 : kDisabledAlpha));
    for (const Vector2 corner : kQuadCorners) {
      const Vector2 point = Vector2::Scale(PointIn(quad.area, corner), pixel);
      vertices.push_back({{point.x, point.y, 0}, PointIn(quad.uv, corner), color});
    }
  }
  if (!vertices.empty()) Graphics::DrawImmediate(material, 0, Primitive::Quads, vertices);
}

// `place` is where in the area the text lies, as a pivot's offset.
void DrawControl(const Rect& area, std::optional<Color> face, std::string_view text, Vector2 place) {
  const Rect box = OnScreen(area);
  const TextLayout layout = LayOutText(text, Style(), {.width = box.width - 2 * kPadding, .alignment = place.x});
  // The origin is the text's upper edge. In a box 30 high, text 16 high with `place.y` 0.5 starts
  // (30 - 16) * 0.5 = 7 pixels below the top; with 1 it starts at the top.
  const Vector2 origin = {box.x + kPadding, box.yMax() - (box.height - layout.size.y) * (1 - place.y)};
  GlyphCache& glyphs = GlyphCache::instance();
  QuadList quads;
  glyphs.Print(layout, {nullptr, kFontSize, 1, origin, Color::White()}, quads);
  // The face goes to the front of the list, so that the text is drawn over it. Its uv comes from
  // the glyph texture, which lets both share one draw.
  if (face) quads.insert(quads.begin(), {box, glyphs.solidUv(), *face});
  Draw(quads);
}

Rect NextInLayout(std::string_view text, float leastWidth = 0) {
  // An empty text is measured as a space, so that its row still has a line's height.
  const Vector2 size = LayOutText(text.empty() ? " " : text, Style()).size;
  // The extra pixel leaves the text slightly more width than it measured once DrawControl has
  // taken off the padding.
  const Rect area = {kPadding, gui.nextLayoutY + kPadding, std::max(size.x + 2 * kPadding + 1, leastWidth),
                     size.y + kPadding};
  gui.nextLayoutY = area.yMax();
  return area;
}

// Applies this frame's typing in the order it happened. It works on UTF-32, so that Backspace
// removes a whole code point and not one byte of it. Return drops the focus, which the field
// notices at its next call.
std::string Edited(std::string_view text) {
  std::u32string characters = text::ToUtf32(text);
  for (const InputEvent& event : Input::events()) {
    if (event.kind == InputEvent::Kind::Text) characters += text::ToUtf32(event.text);
    if (event.kind != InputEvent::Kind::KeyDown) continue;
    if (event.key == KeyCode::Backspace && !characters.empty()) characters.pop_back();
    if (event.key == KeyCode::Return) gui.focused.reset();
  }
  return text::ToUtf8(characters);
}

void RunPass(RunningComponents<ImmediateGuiHandler>& handlers) {
  // Done before the handlers run, so that a press outside a text field takes its focus away.
  if (Input::GetMouseButtonDown(0)) gui.pressed = gui.focused = std::nullopt;
  // Reset once for the pass and not for each handler, so that the layout controls of several
  // handlers stack instead of overlapping.
  gui.nextLayoutY = 0;
  gui.inPass = true;
  handlers.ForEach([](ImmediateGuiHandler& handler) {
    gui.enabled = true;
    handler.OnGUI();
  });
  gui.inPass = false;
  // Comes after the handlers, because Button needs to know in the frame of the release which
  // control was held.
  if (!Input::GetMouseButton(0)) gui.pressed.reset();
}

}  // namespace

void ImmediateGui::Label(Rect area, std::string_view text) {
  if (gui.inPass) DrawControl(area, std::nullopt, text, {0, 1});
}

bool ImmediateGui::Button(Rect area, std::string_view text) {
  if (!gui.inPass) return false;
  const bool hovered = IsHovered(area);
  const bool held = IsPressed(area) && hovered;
  DrawControl(area, held ? kSunkenFace : (hovered ? kHoveredFace : kFace), text, {0.5f, 0.5f});
  // A click is a release over the button that took the press. A press and release within one frame
  // also count, as `held` is then true while the mouse button is already up.
  if (!held || Input::GetMouseButton(0)) return false;
  // Another button may take this one's place within the pass.
  gui.pressed = Rect{};
  return true;
}

std::string ImmediateGui::TextField(Rect area, std::string_view text) {
  if (!gui.inPass) return std::string(text);
  if (IsPressed(area)) gui.focused = area;
  const bool focused = gui.enabled && gui.focused == area;
  // The field keeps no text between frames; the caller has to pass the result back in next time.
  const std::string result = focused ? Edited(text) : std::string(text);
  DrawControl(area, kSunkenFace, focused ? result + "|" : result, {0, 0.5f});
  return result;
}

void ImmediateGui::LayoutLabel(std::string_view text) { Label(NextInLayout(text), text); }

bool ImmediateGui::LayoutButton(std::string_view text) { return Button(NextInLayout(text), text); }

std::string ImmediateGui::LayoutTextField(std::string_view text) {
  // Measured without its text, so that the area stays the same while the player types; the focus
  // is matched by area and would otherwise be lost.
  return TextField(NextInLayout({}, kLayoutFieldWidth), text);
}

bool ImmediateGui::enabled() { return gui.enabled; }
void ImmediateGui::SetEnabled(bool enabled) { gui.enabled = enabled; }

void ImmediateGui::Install() {
  // Static, so that the callback can use it without a capture. Each call of Install adds another
  // pass; the guard in InstallGui keeps it to one.
  static RunningComponents<ImmediateGuiHandler> handlers;
  FrameLoop::On(FramePhase::Overlay).Add([] { RunPass(handlers); });
}

}  // namespace kelt
