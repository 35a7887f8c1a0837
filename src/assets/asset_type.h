#pragma once

namespace kelt {

/// The kind of an asset, which the first folder of its path decides (see `AssetConst::GetAssetType`).
enum class AssetType {
  def = 0,
  lua = 1,
  cfg = 2,
  luaPre = 3,
  font = 4,
  shader = 5,
  appSources = 6,
  comAtla = 7,
  comTexture = 8,
  common = 9,
  uiModule = 10,
  scene = 11,
  mirv = 12,
  effect = 13,
  equ = 14,
  role = 15,
  texture = 16,
  sound = 17,
  terrain = 18,
  anim = 19,
  video = 20,
};

}  // namespace kelt
