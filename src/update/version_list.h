#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelt {

/// The three numbers of a display version, most significant first.
struct VersionNumbers {
  int app = -1;
  int resource = -1;
  int package = -1;

  /// Of "5.3.0". Further numbers are ignored.
  static std::optional<VersionNumbers> Parse(std::string_view text);
  auto operator<=>(const VersionNumbers&) const = default;
};

/// A bundle's path and the text of its CRC. Both view the list that they were read from.
struct CrcItem {
  std::string_view path;
  std::string_view crc;
};

/// A bundle's path and the size in bytes of the file that the server sends for it. The path views the list.
struct SizeItem {
  std::string_view path;
  int64_t size = 0;
};

/// The text "5.3.0;main/ui_loadpanel_1234,lua/lua_99;main/ui_loadpanel_5120,lua/lua_900;": the version, the CRCs and,
/// from newer servers, the sizes of the bundles whose size is known. Readers that know no sizes stop after the CRCs.
/// The preload list and the background list have the same frame around other items. This views the text and does not
/// own it.
class VersionList {
 public:
  explicit VersionList(std::string_view text);

  /// The field before the first ";".
  std::string_view head() const { return head_; }
  /// False for a text without a second field, which is no list.
  bool hasItemField() const { return hasItemField_; }
  /// None for a text that is no version list.
  std::optional<VersionNumbers> version() const { return hasItemField_ ? VersionNumbers::Parse(head_) : std::nullopt; }
  std::vector<std::string_view> items() const;
  std::vector<CrcItem> CrcItems(std::string_view logPrefix) const;
  /// Empty for a list without sizes. An item whose size is no number is skipped, and logged as an error.
  std::vector<SizeItem> SizeItems(std::string_view logPrefix) const;

 private:
  std::string_view head_;
  std::string_view items_;
  std::string_view sizes_;
  bool hasItemField_ = false;
};

/// Splits "a_1,b_2". An item without a "_", or whose path would leave the cache folder, is skipped, and logged as an
/// error after `logPrefix`.
std::vector<CrcItem> ParseCrcItems(std::string_view items, std::string_view logPrefix);

}  // namespace kelt
