#include "assets/protection/packaged_maps.h"

#include "app/logger.h"
#include "app/util/util.h"
#include "assets/asset_const.h"
#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/base/json.h"
#include "platform/base/text.h"

namespace kelt::packaged_maps {

std::string StoredName(const std::string& name) {
  const auto found = Util::majiaFileReplace().find(name);
  return AssetConst::IOS_Assets_MaJiaBao && found != Util::majiaFileReplace().end() ? found->second : name;
}

std::string PathOf(const std::string& name) { return AssetConst::localStreamURI + StoredName(name); }

std::string Read(const std::string& name) { return Util::ReadTextByPath(PathOf(name), false, false, false); }

void Write(const std::string& name, std::string_view text, Cipher cipher) {
  const std::string path = PathOf(name);
  if (cipher == Cipher::WhenProtected && AssetConst::IOS_Assets_UseXXtea) {
    files::WriteWhole(path, Util::EncodeFileByXXTea(AsBytes(text), path, ""));
  } else {
    files::WriteWhole(path, text);
  }
}

TextMap FromJson(std::string_view json) {
  TextMap map;
  if (text::IsBlank(json)) return map;
  const Json object = Json::Parse(json);
  for (const auto& [key, value] : object.AsObject()) map.insert_or_assign(key, value.AsString());
  return map;
}

std::string ToJson(const TextMap& map) { return Json(Json::Members(map.begin(), map.end())).Dump(); }

void Load(const std::string& name, TextMap& map) {
  try {
    if (const std::string json = Read(name); !json.empty()) map = FromJson(json);
  } catch (const Error& error) {
    Logger::LogError("The packaged map {} is damaged: {}", name, error.what());
  }
}

}  // namespace kelt::packaged_maps
