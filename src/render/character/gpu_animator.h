#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/gfx/shading/property_block.h"
#include "platform/world/component.h"

namespace kelt {

class Renderer;

/// Plays clips that are baked into a texture, by telling the shader of the renderer beside it which clip and frame to
/// show. The material stays shared, so a crowd costs no bones and no copies.
class GPUAnimator final : public Component {
 public:
  struct ClipInfo {
    std::string name;
    /// In seconds.
    float length = 0;
    float frameRate = 0;
    bool isLooping = false;
  };

  /// In the order of the baked texture.
  std::vector<ClipInfo> animClipInfos;
  /// The clip that follows "attack01".
  int defaultAnimIndex = 0;

  // An unknown name, clip or frame is a logged warning and changes nothing.
  void Play(std::string_view animName);
  /// Keeps the time.
  void SetAnimIndex(int value);
  /// The next step works the frame out from the time again.
  void SetFrameIndex(int value);
  void SetMpbFloat(std::string_view propertyName, float value);

  /// Allocates nothing.
  void Update() override;

 private:
  friend void DescribeGPUAnimator(reflect::Registry& types);

  void OnCreate() override;
  bool CheckAnimIndex(int value) const;
  void ShowFrame();
  void ApplyBlock();

  int animIndex = 0;
  int frameIndex = 0;
  float time = 0;
  PropertyBlock mpb;
  Ref<Renderer> renderer;
  bool isPaused = false;
};

}  // namespace kelt
