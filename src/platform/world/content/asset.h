#pragma once

#include <string>
#include <string_view>

#include "platform/base/bytes.h"
#include "platform/reflect/object.h"

namespace kelt {

/// Data that scene objects share: a texture, a mesh, a clip. It comes from a bundle or from `New<T>()`.
///
/// `Resources::UnloadUnusedAssets` destroys the assets that no Ref holds, so hold what you use through a Ref.
class Asset : public Object {
 protected:
  Asset() = default;
};

/// The contents of a .txt, .bytes, .json or .lua file.
class TextAsset final : public Asset {
 public:
  explicit TextAsset(Bytes bytes) : bytes_(std::move(bytes)) {}

  const Bytes& bytes() const { return bytes_; }
  /// Without a byte-order mark.
  std::string_view text() const;

 private:
  Bytes bytes_;
};

}  // namespace kelt
