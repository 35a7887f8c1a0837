#pragma once

#include <set>
#include <string>
#include <vector>

#include "platform/world/content/bundle_file.h"

namespace kelt {

/// Imports source files, and all that they need, into one bundle. Errors are thrown and name the source and the field.
class BundleBuilder {
 public:
  explicit BundleBuilder(std::string assetsFolder) : assetsFolder_(std::move(assetsFolder)) {}

  /// `source` lies below the assets folder. Callers will ask for it as `name`, and for its parts by theirs.
  void Add(const std::string& source, const std::string& name);
  Bytes Finish(std::string_view key);

 private:
  class Context;

  void Import(const std::string& source);

  std::string assetsFolder_;
  std::set<std::string> imported_;
  std::vector<BundleFile::Item> offered_;
  std::vector<BundleFile::Item> items_;
  /// Who needs which entry; checked at the end, when every part has been emitted.
  std::vector<std::pair<std::string, std::string>> needs_;
};

}  // namespace kelt
