/*
 * Cuts the update's list texts into versions, paths, CRCs and sizes without copying them.
 * VersionList finds the fields once, on construction, and its methods split them anew at each
 * call. CRCs and sizes share ParseItems, which logs and skips a bad item so that the rest of the
 * list stays usable. The results view the original text, which must outlive them.
 */
#include "update/version_list.h"

#include "app/logger.h"
#include "platform/base/files.h"
#include "platform/base/text.h"

namespace kelt {
namespace {

std::vector<std::string_view> SplitItems(std::string_view text) {
  std::vector<std::string_view> items;
  // An empty field has no items, whereas the code below would make one empty item of it.
  if (text.empty()) return items;
  for (size_t comma; (comma = text.find(',')) != text.npos; text.remove_prefix(comma + 1)) {
    items.push_back(text.substr(0, comma));
  }
  // What follows the last comma is an item too, even when empty: "a," gives "a" and "".
  items.push_back(text);
  return items;
}

// Editors end a file with a line break, which must not become a part of its last item.
std::string_view WithoutFinalBreak(std::string_view text) { return text.substr(0, text.find_last_not_of("\r\n") + 1); }

/// Splits "a_1,b_2" at each item's last "_". `what` names the number in the error of an item without one.
std::vector<CrcItem> ParseItems(std::string_view items, std::string_view what, std::string_view logPrefix) {
  std::vector<CrcItem> parsed;
  for (const std::string_view item : SplitItems(items)) {
    // The last "_" counts because paths may contain others: "main/ui_loadpanel_1234" gives
    // "main/ui_loadpanel" and "1234".
    const size_t gap = item.rfind('_');
    if (gap == item.npos) {
      Logger::LogError("{}the item \"{}\" has no {}", logPrefix, item, what);
    } else if (!paths::IsConfined(item.substr(0, gap))) {
      Logger::LogError("{}the item \"{}\" leaves the cache folder", logPrefix, item);
    } else {
      parsed.push_back({item.substr(0, gap), item.substr(gap + 1)});
    }
  }
  return parsed;
}

}  // namespace

std::optional<VersionNumbers> VersionNumbers::Parse(std::string_view text) {
  const std::vector<std::string> numbers = text::Split(text, '.');
  if (numbers.size() < 3) return std::nullopt;
  const auto app = text::ParseInt(numbers[0]);
  const auto resource = text::ParseInt(numbers[1]);
  const auto package = text::ParseInt(numbers[2]);
  // One unreadable number rejects the whole version, so no field is left at its default.
  if (!app || !resource || !package) return std::nullopt;
  return VersionNumbers{*app, *resource, *package};
}

VersionList::VersionList(std::string_view text) {
  text = WithoutFinalBreak(text);
  const size_t gap = text.find(';');
  head_ = text.substr(0, gap);
  hasItemField_ = gap != text.npos;
  if (!hasItemField_) return;
  text.remove_prefix(gap + 1);
  const size_t end = text.find(';');
  items_ = text.substr(0, end);
  // In "5.3.0;a_1;a_9;" the sizes are "a_9". Without the closing ";" the length becomes huge, and
  // substr stops at the end of the text.
  if (end != text.npos) sizes_ = text.substr(end + 1, text.find(';', end + 1) - end - 1);
}

std::vector<std::string_view> VersionList::items() const { return SplitItems(items_); }

std::vector<CrcItem> VersionList::CrcItems(std::string_view logPrefix) const {
  return ParseCrcItems(items_, logPrefix);
}

std::vector<SizeItem> VersionList::SizeItems(std::string_view logPrefix) const {
  std::vector<SizeItem> parsed;
  if (sizes_.empty()) return parsed;
  for (const CrcItem& item : ParseItems(sizes_, "size", logPrefix)) {
    // ParseItems puts the text after the last "_" into `crc`, which here is the size.
    const auto size = text::ParseInt64(item.crc);
    if (size && *size >= 0) {
      parsed.push_back({item.path, *size});
    } else {
      Logger::LogError("{}the size \"{}\" of \"{}\" is no number of bytes", logPrefix, item.crc, item.path);
    }
  }
  return parsed;
}

std::vector<CrcItem> ParseCrcItems(std::string_view items, std::string_view logPrefix) {
  return ParseItems(WithoutFinalBreak(items), "CRC", logPrefix);
}

}  // namespace kelt
