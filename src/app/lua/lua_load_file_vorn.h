#pragma once

#include <map>
#include <string>

#include "platform/script/chunk_loader.h"

namespace kelt {

/// Finds a chunk by its file name alone: in "luapre", and otherwise in "config" when the requested name begins with
/// that word, or else in "lua". These are bundles, or the project's folders when working from local assets or local
/// Lua.
class LuaLoadFileVorn final : public LuaChunkLoader {
 public:
  /// The installed loader; a new one of this class when there is none.
  static LuaChunkLoader& Instance();

  std::optional<Bytes> ReadFile(const std::string& fileName) override;
  std::string FindFileError(const std::string& fileName) override;

 private:
  struct Source;
  /// From a lower-cased file name without extension to the file.
  using FolderIndex = std::map<std::string, std::string>;

  static const Source& SourceAfterLuaPre(const std::string& fileName);
  std::optional<Bytes> Read(const Source& source, const std::string& fileName);
  const FolderIndex& IndexOf(const std::string& folder);

  static const Source kLuaPre, kConfig, kLua;
  std::map<std::string, FolderIndex> folders_;
};

}  // namespace kelt
