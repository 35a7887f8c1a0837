#pragma once

#include <string>

#include "platform/gui/widgets/atlas.h"
#include "platform/gui/widgets/picture_widget.h"

namespace kelt {

/// Shows one picture of an atlas.
class Sprite : public PictureWidget {
 public:
  const Ref<Atlas>& atlas() const { return atlas_; }
  void SetAtlas(const Ref<Atlas>& atlas) { Change(atlas_, atlas); }
  const std::string& spriteName() const { return spriteName_; }
  void SetSpriteName(const std::string& name) { Change(spriteName_, name); }

  /// Null when the atlas has no sprite of that name; nothing is drawn then.
  const AtlasSprite* atlasSprite() const;
  Ref<Texture> mainTexture() const override;
  /// Takes the size that the sprite has in its atlas.
  void UseNativeSize();

 protected:
  void Fill(QuadList& quads) override;

 private:
  /// A name that its atlas lacks draws nothing, so it is told once for each pair.
  void WarnOfAMissingSprite();

  Ref<Atlas> atlas_;
  std::string spriteName_;
  std::string toldOf_;
};

}  // namespace kelt
