/*
 * Converts lists, numbers and maps to separated text and back. FLG_GAP divides a text into fields
 * and FILE_GAP divides the items within a field, so an item must contain neither. The Get methods
 * share Field(), which picks a field by position and fails when the text is too short, while
 * VerToDic logs and skips entries it cannot use.
 */
#include "app/logger.h"
#include "assets/asset_const.h"
#include "platform/base/error.h"
#include "platform/base/text.h"

namespace kelt {
namespace {

std::string Field(std::string_view text, size_t index) {
  AssetConst::Texts fields = text::Split(text, AssetConst::FLG_GAP);
  // Positions count from 0, so asking for index 2 of a text with two fields fails with "it has 2
  // of 3 fields".
  if (index >= fields.size()) Fail("Malformed version text: it has {} of {} fields", fields.size(), index + 1);
  return std::move(fields[index]);
}

std::string JoinItems(const AssetConst::Texts& items) { return text::Join(items, {&AssetConst::FILE_GAP, 1}); }

}  // namespace

std::string AssetConst::SetComFileList(const Texts& list) { return FLG_GAP + JoinItems(list) + FLG_GAP; }

// SetComFileList puts a separator on both sides, so the list is field 1, after an empty field 0. A
// text under two characters cannot hold both separators and gives an empty list instead of a
// failure.
AssetConst::Texts AssetConst::GetComFileList(std::string_view text) {
  return text.size() < 2 ? Texts() : text::Split(Field(text, 1), FILE_GAP);
}

std::string AssetConst::SetCurrentNumber(int number) { return FLG_GAP + std::to_string(number); }
std::string AssetConst::GetCurrentNumber(std::string_view text) { return Field(text, 1); }
std::string AssetConst::GetCurrentAppNumer(std::string_view text) { return Field(text, 0); }
// Appending SetCurrentNumber(7) and then this result to the text "3" gives the fields 3, 7 and the
// list, which is the layout GetUpdate reads at index 2.
std::string AssetConst::SetUpdate(const Texts& list) { return FLG_GAP + JoinItems(list); }
AssetConst::Texts AssetConst::GetUpdate(std::string_view text) { return text::Split(Field(text, 2), FILE_GAP); }

std::string AssetConst::DicToVer(const TextMap& map) {
  Texts pairs;
  for (const auto& [key, value] : map) pairs.push_back(key + FILE_INFO_GAP + value);
  return JoinItems(pairs);
}

AssetConst::TextMap AssetConst::VerToDic(std::string_view text) {
  TextMap map;
  for (const std::string& entry : text::Split(text, VERSION_GAP, text::Empties::Drop)) {
    const Texts sides = text::Split(entry, FILE_INFO_GAP);
    if (sides.size() < 2) {
      Logger::LogError("AssetConst.VerToDic() skipped an entry without a value: {}", entry);
    } else if (!map.emplace(sides[0], sides[1]).second) {
      // emplace keeps the first value of a repeated key, so the later one is logged and dropped.
      Logger::LogError("AssetConst.VerToDic() ver:{}", text);
      Logger::LogError("AssetConst.VerToDic() repeat path error key: {},value:{}", sides[0], sides[1]);
    }
  }
  return map;
}

std::string AssetConst::DicToVerShortString(const OrderedMap<int16_t, std::string>& map) {
  Texts pairs;
  for (const auto& [key, value] : map) pairs.push_back(std::to_string(key) + FILE_INFO_GAP + value);
  return JoinItems(pairs);
}

std::string AssetConst::ListShortToString(const std::vector<int16_t>& list) {
  Texts numbers;
  for (const int16_t number : list) numbers.push_back(std::to_string(number));
  return JoinItems(numbers);
}

}  // namespace kelt
