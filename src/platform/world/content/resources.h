#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/reflect/object.h"

namespace kelt {

class AssetRequest;

/// The built-in resources, which come from a project's Assets/Resources/, and the assets in memory.
class Resources {
 public:
  /// By path without extension; empty when there is none.
  static Ref<Object> Load(std::string_view path, const reflect::Class* type = nullptr);
  template <class T>
  static Ref<T> Load(std::string_view path) {
    return Load(path, &reflect::ClassOf<T>()).template As<T>();
  }
  static std::shared_ptr<AssetRequest> LoadAsync(std::string path, const reflect::Class* type = nullptr);

  /// The newest asset or template of that name and type that is in memory or in an open bundle.
  static Ref<Object> FindLoaded(std::string_view name, const reflect::Class& type);

  /// Destroys the asset. Its bundle, while open, can load it again.
  static void UnloadAsset(const Ref<Object>& asset);
  /// Destroys the assets and templates that no Ref holds. Those that only they held follow at the end of the frame.
  static void UnloadUnusedAssets();
  /// That second half. The frame loop calls this.
  static void FinishSweep();
};

}  // namespace kelt
