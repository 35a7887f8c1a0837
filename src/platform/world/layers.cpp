/*
 * Translates between layer names and numbers and builds bit masks from names; from 8 up, names
 * come from the custom list, so layer 10 is custom[2].
 */
#include "platform/world/layers.h"

namespace kelt {

std::vector<std::string> Layers::custom;

std::string Layers::LayerToName(int layer) {
  constexpr const char* kBuiltIn[kFirstCustom] = {"Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI", "",
                                                  ""};
  if (layer < 0 || layer >= kCount) return {};
  if (layer < kFirstCustom) return kBuiltIn[layer];
  const size_t index = layer - kFirstCustom;
  return index < custom.size() ? custom[index] : "";
}

int Layers::NameToLayer(std::string_view name) {
  // Unnamed layers yield an empty string, so an empty name must match none of them.
  for (int layer = 0; layer < kCount && !name.empty(); ++layer) {
    if (LayerToName(layer) == name) return layer;
  }
  return -1;
}

int Layers::GetMask(const std::vector<std::string>& names) {
  int mask = 0;
  for (const std::string& name : names) mask |= Bit(NameToLayer(name));
  return mask;
}

}  // namespace kelt
