#pragma once

#include <string>
#include <string_view>

#include "platform/world/content/bundle.h"
#include "support/temp_dir.h"

namespace kelt::test {

/// A game project in a temporary folder, built by the real importers. The platform must be installed.
class TestProject {
 public:
  TestProject();

  const std::string& path() const { return folder_.path(); }

  /// `name` lies below the project's folder: "project.json", "Assets/Res/GUI/Bag.template".
  TestProject& Write(std::string_view name, std::string_view content);
  TestProject& Write(std::string_view name, ByteSpan content);

  /// These throw what the build would report.
  Bytes BuildBundle(std::string_view key) const;
  Ref<Bundle> OpenBundle(std::string_view key) const;
  /// Writes Assets/Res/<name>, and loads the asset from its bundle, which stays open.
  template <class T, class Content>
  Ref<T> Load(std::string_view name, const Content& content) {
    Write("Assets/Res/" + std::string(name), content);
    return LoadSource(name).template As<T>();
  }

  /// Makes this the running application's package, without update lists: opens its built-in resources and scenes,
  /// applies its settings, and puts its on-package bundles into StreamingAssets/and/.
  void Install() const;

 private:
  Ref<Object> LoadSource(std::string_view name) const;

  TempDir folder_;
};

}  // namespace kelt::test
