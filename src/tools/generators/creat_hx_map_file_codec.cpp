#include "tools/generators/creat_hx_map_file.h"

#include <unordered_map>

#include "app/util/util.h"
#include "assets/asset_const.h"
#include "platform/base/json.h"
#include "platform/base/text.h"

namespace kelt {
namespace {

enum class Direction { LeftToRight, RightToLeft };

const std::vector<std::string>& Entries() {
  std::vector<std::string>& entries = CreatHXMapFile::htpHXMap;
  if (!entries.empty()) return entries;
  const std::string path = AssetConst::localStreamURI + AssetConst::htpHXMap;
  const std::optional<Json> list = Json::TryParse(Util::ReadTextByPath(path, false, true, false));
  if (list && list->IsArray()) {
    for (const Json& entry : list->AsArray()) {
      if (entry.IsString()) entries.push_back(entry.AsString());
    }
  }
  return entries;
}

/// The longer pairs go first, in file order, and then the single characters. Of two pairs for one, the first holds.
std::string Substitute(std::string_view input, Direction direction) {
  std::string result(input);
  std::unordered_map<char16_t, char16_t> characters;
  for (const std::string& entry : Entries()) {
    std::vector<std::string> sides = text::Split(entry, CreatHXMapFile::hxHtpFlag);
    if (sides.size() < 2 || sides[0].empty() || sides[1].empty()) continue;
    if (direction == Direction::RightToLeft) std::swap(sides[0], sides[1]);

    const std::u16string from = text::ToUtf16(sides[0]);
    const std::u16string to = text::ToUtf16(sides[1]);
    if (from.size() == 1 && to.size() == 1) {
      characters.emplace(from[0], to[0]);
    } else {
      result = text::ReplaceAll(result, sides[0], sides[1]);
    }
  }
  if (characters.empty()) return result;

  std::u16string units = text::ToUtf16(result);
  for (char16_t& unit : units) {
    if (const auto pair = characters.find(unit); pair != characters.end()) unit = pair->second;
  }
  return text::ToUtf8(units);
}

}  // namespace

std::string CreatHXMapFile::GetReplaceStr(std::string_view txt) { return Substitute(txt, Direction::LeftToRight); }
std::string CreatHXMapFile::GetDecReplaceStr(std::string_view txt) { return Substitute(txt, Direction::RightToLeft); }

}  // namespace kelt
