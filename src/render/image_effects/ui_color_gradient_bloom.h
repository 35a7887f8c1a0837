#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "render/image_effects/gradient_bloom.h"
#include "render/image_effects/model_view_target.h"

namespace kelt {

/// The gradient bloom of a UI model view. Each frame it applies `outPutJson` if a script has changed that, and then
/// writes its settings back there.
class UIColorGradientBloom final : public GradientBloom {
 public:
  /// The record in `outPutJson`. A colour is "r|g|b|a".
  struct OutPutData {
    std::string bloomColor;
    std::string bloomColor2;
    double colorPos = 0;
    double flowSpeed = 0;
    int iterations = 0;
    double blurSpread = 0;
    double blurStrength = 0;
    int downSample = 0;
    double strength = 0;
    double bloomFactor = 0;
  };

  /// A number above 1 is taken to be out of 255. Throws for a text that is no number.
  static float GetColorValue(std::string_view text);
  static std::string GetColorString(Color color);

  /// Does nothing before the first `OutPut`. Bad text is a logged warning, and what was read up to it stays applied.
  void InPut();
  void OutPut();
  /// The companion camera's orthographic size.
  void SetBloomSize(float size);

  void RenderImage(const Ref<RenderTexture>& source, const Ref<RenderTexture>& destination) override;

  /// The mask of the layers that glow. "UIModel" joins it at the first frame.
  int CullingLayer = 0;
  Ref<Material> material;
  std::string outPutJson;

 private:
  void OnStart() override;
  void Update() override;
  void Apply(const OutPutData& data);

  ModelViewTarget target_;
  std::optional<float> bloomSize_;
  OutPutData tempData;
  std::string _curJson;
};

}  // namespace kelt
