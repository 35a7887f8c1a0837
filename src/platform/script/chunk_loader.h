#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/bytes.h"

namespace kelt {

/// Where Lua's chunks come from: entry scripts, `require` and `dofile` alike. This one reads the search folders.
class LuaChunkLoader {
 public:
  virtual ~LuaChunkLoader() = default;

  /// Null when none is installed.
  static LuaChunkLoader* installed();
  /// Disposes the loader that it replaces. Closing a machine installs none.
  static void Install(std::unique_ptr<LuaChunkLoader> loader);

  /// `fileName` is what the script asked for: "Common/Global.lua", or "UI/Bag" for `require "UI.Bag"`.
  virtual std::optional<Bytes> ReadFile(const std::string& fileName);
  /// Says where a missing chunk was looked for.
  virtual std::string FindFileError(const std::string& fileName);
  virtual void Dispose() { searchFolders_.clear(); }

  void AddSearchFolder(std::string folder) { searchFolders_.push_back(std::move(folder)); }

 private:
  std::vector<std::string> searchFolders_;
};

}  // namespace kelt
