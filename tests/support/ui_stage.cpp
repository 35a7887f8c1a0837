#include "support/ui_stage.h"

#include "platform/gfx/screen.h"
#include "platform/gfx/textures/texture_2d.h"
#include "platform/gui/input/input.h"
#include "platform/world/layers.h"
#include "support/world_test.h"

namespace kelt::test {

UiStage::UiStage(int width, int height) {
  Screen::SetResolution(width, height);
  const Ref<SceneObject> top = SceneObject::Create("UIRootMirv");
  top->SetLayer(Layers::NameToLayer("UI"));
  top->SetActive(false);
  root = top->AddComponent<UiRoot>();
  root->designWidth = width;
  root->designHeight = height;
  top->SetActive(true);
  panel = top->GetComponent<Panel>();

  camera = Add<Camera>(nullptr, {}, "Camera");
  camera->orthographic = true;
  camera->orthographicSize = 1;
  camera->nearClipPlane = -10;
  camera->farClipPlane = 10;
  camera->clearFlags = CameraClearFlags::SolidColor;
  camera->backgroundColor = Color::Black();
  camera->cullingMask = Layers::Bit(top->layer());
  events = camera->owner().AddComponent<EventCamera>();
}

Ref<SceneObject> UiStage::AddObject(const Ref<Component>& parent, Vector2 position, std::string name) const {
  const Ref<SceneObject> object = SceneObject::Create(std::move(name));
  object->transform().SetParent(parent ? &parent->transform() : &root->transform(), false);
  object->transform().SetLocalPosition({position.x, position.y, 0});
  return object;
}

Ref<TextureWidget> UiStage::AddBox(const Ref<Component>& parent, Vector2 position, Vector2 size, Color color) const {
  const Ref<TextureWidget> box = Add<TextureWidget>(parent, position, "Box");
  box->SetSolid(true);
  box->SetSize(RoundToInt(size.x), RoundToInt(size.y));
  box->SetColor(color);
  box->SetFitCollider(true);
  return box;
}

Ref<Panel> UiStage::AddWindow(const Ref<Component>& parent, Vector2 position, Vector2 size) const {
  const Ref<Panel> window = Add<Panel>(parent, position, "Window");
  window->clipping = Panel::Clipping::Hard;
  window->SetBaseClipRegion({0, 0, size.x, size.y});
  return window;
}

Ref<Atlas> UiStage::MakeAtlas() {
  Image image = Image::Filled(64, 32, {0, 0, 0, 0});
  const auto paint = [&](int left, int top, int side, Color32 color) {
    for (int y = top; y < top + side; ++y) {
      for (int x = left; x < left + side; ++x) image.At(x, image.height - 1 - y) = color;
    }
  };
  paint(0, 0, 8, {255, 0, 0});
  paint(8, 0, 8, {0, 255, 0});
  paint(16, 0, 8, {0, 0, 255});
  paint(32, 4, 24, {255, 255, 255});
  paint(36, 8, 16, {0, 0, 102});

  const Ref<Atlas> atlas = New<Atlas>();
  atlas->SetTexture(New<Texture2D>(std::move(image)));
  atlas->SetSprites(
      {{"red", 0, 0, 8, 8}, {"green", 8, 0, 8, 8}, {"blue", 16, 0, 8, 8}, {"frame", 32, 4, 24, 24, {4, 4, 4, 4}}});
  return atlas;
}

Vector2 UiStage::ToScreen(Vector2 position) const {
  return position * root->pixelsPerUnit() + UiRoot::screenSize() / 2;
}

void UiStage::Press(Vector2 position) const { Input::InjectMouseButton(0, true, ToScreen(position)); }
void UiStage::MoveTo(Vector2 position) const { Input::InjectMouseMove(ToScreen(position)); }
void UiStage::Release(Vector2 position) const { Input::InjectMouseButton(0, false, ToScreen(position)); }
void UiStage::Click(Vector2 position) const { Input::InjectClick(ToScreen(position)); }

void UiStage::Pull(Vector2 from, Vector2 to, int steps) const {
  Press(from);
  WorldTest::Step();
  for (int step = 1; step <= steps; ++step) {
    MoveTo(Lerp(from, to, static_cast<float>(step) / static_cast<float>(steps)));
    WorldTest::Step();
  }
}

void UiStage::Drag(Vector2 from, Vector2 to) const {
  Pull(from, to);
  WorldTest::Step(15);
  Release(to);
  WorldTest::Step();
}

}  // namespace kelt::test
