#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kelt {

/// Names for the 32 layers. Built in: "Default" 0, "TransparentFX" 1, "Ignore Raycast" 2, "Water" 4 and "UI" 5.
class Layers {
 public:
  static constexpr int kCount = 32;
  static constexpr int kFirstCustom = 8;

  /// The project's own layers, from `kFirstCustom` up: the setting "Layers.custom".
  static std::vector<std::string> custom;

  /// -1 for an unknown name.
  static int NameToLayer(std::string_view name);
  static std::string LayerToName(int layer);
  /// The mask of one layer; 0 outside the range.
  static constexpr int Bit(int layer) { return layer >= 0 && layer < kCount ? static_cast<int>(1u << layer) : 0; }
  static int GetMask(const std::vector<std::string>& names);
};

}  // namespace kelt
