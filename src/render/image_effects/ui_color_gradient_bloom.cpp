/*
 * Keeps the bloom's settings and a JSON text in step in both directions, and has a companion
 * camera draw the glowing layers into a texture. The first frame measures and takes that texture,
 * then makes the camera and the material. After that each `Update` reads the text before writing
 * it. `_curJson` holds the text last written or read, so a difference from `outPutJson` means that
 * a script has changed the settings.
 */
#include "render/image_effects/ui_color_gradient_bloom.h"

#include "assets/resourcer.h"
#include "platform/base/error.h"
#include "platform/base/log.h"
#include "platform/base/text.h"
#include "platform/reflect/stored_fields.h"
#include "platform/world/layers.h"
#include "platform/world/scene_object.h"
#include "render/image_effects/companion_camera.h"

namespace kelt {
namespace {

// Parts after the fourth are ignored. "255|51|0|1" gives 1, 0.2, 0 and 1, for each channel is
// scaled by itself.
Color ParseColor(const std::string& text) {
  const std::vector<std::string> parts = text::Split(text, '|');
  if (parts.size() < 4) Fail("the colour \"{}\" has fewer than four parts", text);
  const auto channel = [&](int index) { return UIColorGradientBloom::GetColorValue(parts[index]); };
  return {channel(0), channel(1), channel(2), channel(3)};
}

}  // namespace

float UIColorGradientBloom::GetColorValue(std::string_view text) {
  const std::optional<float> value = text::ParseFloat(text);
  if (!value) Fail("\"{}\" is not a number", text);
  // Exactly 1 is full intensity and not 1 of 255, while 51 becomes 0.2.
  return *value > 1 ? *value / 255 : *value;
}

std::string UIColorGradientBloom::GetColorString(Color color) {
  return text::Format("{0}|{1}|{2}|{3}", {color.r, color.g, color.b, color.a});
}

void UIColorGradientBloom::OnStart() {
  currCamera = GetComponent<Camera>();
  if (!currCamera) return;
  target_.Measure(*this);
  // The scripts have just run, and may have destroyed either.
  if (!alive() || !currCamera) return;
  bloomCameraTargetRenderTexture = target_.Take();
  CullingLayer |= Layers::GetMask({"UIModel"});
  currBloomCamera = companion_camera::Create(currCamera, CullingLayer, bloomCameraTargetRenderTexture);
  // A size set before the camera existed was only remembered, and takes effect here.
  if (bloomSize_) SetBloomSize(*bloomSize_);
  bloomShader = Resourcer::GetShader("Custom/UIColorGradientBloom");
  material = bloomMaterial = CheckShaderAndCreateMaterial(bloomShader, bloomMaterial);
}

void UIColorGradientBloom::Update() {
  // Reading must come before writing, since `OutPut` overwrites `outPutJson` and would wipe out a
  // script's change.
  InPut();
  OutPut();
  // Copied every frame, so that a script can change `CullingLayer` at any time.
  if (currBloomCamera) currBloomCamera->cullingMask = CullingLayer;
}

void UIColorGradientBloom::SetBloomSize(float size) {
  bloomSize_ = size;
  if (currBloomCamera) currBloomCamera->orthographicSize = size;
}

void UIColorGradientBloom::InPut() {
  // `_curJson` is empty until the first `OutPut`. An emptied `outPutJson` is no change either, and
  // the next `OutPut` fills it again.
  if (_curJson.empty() || outPutJson.empty() || _curJson == outPutJson) return;
  // Taken over before it is parsed, so that calling again with the same bad text does not parse
  // and warn again.
  _curJson = outPutJson;
  try {
    Apply(reflect::ReadJson<OutPutData>(Json::Parse(_curJson)));
  } catch (const Error& error) {
    Log::Warning("UIColorGradientBloom.InPut() {}", error.what());
  }
}

// The order decides what a bad text leaves behind: if `bloomColor2` cannot be read, `bloomColor`
// is already new and all the other settings keep their old values.
void UIColorGradientBloom::Apply(const OutPutData& data) {
  bloomColor = ParseColor(data.bloomColor);
  bloomColor2 = ParseColor(data.bloomColor2);
  colorPos = static_cast<float>(data.colorPos);
  flowSpeed = static_cast<float>(data.flowSpeed);
  iterations = data.iterations;
  blurSpread = static_cast<float>(data.blurSpread);
  blurStrength = static_cast<float>(data.blurStrength);
  downSample = data.downSample;
  strength = static_cast<float>(data.strength);
  bloomFactor = static_cast<float>(data.bloomFactor);
}

void UIColorGradientBloom::OutPut() {
  tempData = {.bloomColor = GetColorString(bloomColor),
              .bloomColor2 = GetColorString(bloomColor2),
              .colorPos = colorPos,
              .flowSpeed = flowSpeed,
              .iterations = iterations,
              .blurSpread = blurSpread,
              .blurStrength = blurStrength,
              .downSample = downSample,
              .strength = strength,
              .bloomFactor = bloomFactor};
  // Both get the same text, so the next `InPut` does nothing unless a script writes in between.
  outPutJson = _curJson = reflect::WriteJson(tempData).Dump();
}

void UIColorGradientBloom::RenderImage(const Ref<RenderTexture>& source, const Ref<RenderTexture>& destination) {
  DrawBloom(source, destination, material, RenderTextureFormat::ARGBHalf);
}

}  // namespace kelt
