#pragma once

#include <any>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/reflect/object.h"
#include "platform/world/content/asset_format.h"
#include "platform/world/content/bundle_file.h"

namespace kelt {

/// A bundle's entries and the objects made from them. It stands behind a Bundle, and behind the built-in resources and
/// scenes. It may be constructed on any thread.
class BundleArchive {
 public:
  /// `origin` names the file in messages. Throws as BundleFile does.
  BundleArchive(Bytes bytes, uint32_t crc, std::string origin);

  const std::string& origin() const { return origin_; }
  const std::vector<BundleFile::Entry>& entries() const { return file_.entries(); }

  /// Whether an entry is an asset that callers may ask for, of `type` if one is given.
  bool Offers(size_t index, const reflect::Class* type) const;
  std::optional<size_t> FindAsset(std::string_view name, const reflect::Class* type) const;
  std::optional<size_t> FindScene(std::string_view name) const;

  /// The entry's object, made on first use. Empty, with a logged error, for a damaged entry.
  Ref<Object> Load(size_t index);
  /// A fresh object that the archive does not remember.
  Ref<Object> Make(size_t index);

  /// Runs the `preparers` over the entries of their formats, until the prepared data would fill more than `memory`
  /// bytes. Safe on a worker while nothing else uses the archive. What an entry's first `Make` does not take stays
  /// until `ForgetPrepared`.
  void Prepare(const AssetPreparers& preparers, int64_t memory);
  void ForgetPrepared();

  /// By entry; empty where nothing is loaded.
  const std::vector<Ref<Object>>& loaded() const { return loaded_; }

 private:
  class Context;

  const std::vector<size_t>& Named(std::string_view name) const;

  std::string origin_;
  BundleFile file_;
  std::unordered_map<std::string, std::vector<size_t>> byName_;
  std::unordered_map<std::string_view, size_t> byId_;
  std::vector<Ref<Object>> loaded_;
  /// By entry; empty where nothing is prepared.
  std::vector<std::any> prepared_;
  std::vector<size_t> making_;
};

}  // namespace kelt
