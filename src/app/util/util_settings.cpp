#include "app/game_config.h"
#include "app/logger.h"
#include "app/util/file_tool.h"
#include "app/util/local_prefs.h"
#include "app/util/util.h"
#include "assets/asset_const.h"
#include "platform/base/log.h"
#include "sdk/platform_data.h"
#include "sdk/sdk_helper.h"

namespace kelt {
namespace {

const std::string& SplitCompressMode() { return GameConfig::instance()->platformData().appSpliteCompressMode; }

bool UsesAssetPacks() { return SplitCompressMode() == AssetConst::compress_mode_aab; }

}  // namespace

std::string Util::GetKey(std::string_view key) { return std::string("KELT__").append(key); }

bool Util::HasKey(std::string_view key) { return LocalPrefs::HasKey(GetKey(key)); }

int Util::GetInt(std::string_view key, int defaultValue) { return LocalPrefs::GetInt(GetKey(key), defaultValue); }

float Util::GetFloat(std::string_view key, float defaultValue) {
  return LocalPrefs::GetFloat(GetKey(key), defaultValue);
}

std::string Util::GetString(std::string_view key) { return LocalPrefs::GetString(GetKey(key)); }

std::string Util::GetStringByBase64(std::string_view key) { return Base64Decode(GetString(key)); }

void Util::SetInt(std::string_view key, int value) {
  LocalPrefs::SetInt(GetKey(key), value);
  LocalPrefs::Save();
}

void Util::SetFloat(std::string_view key, float value) {
  LocalPrefs::SetFloat(GetKey(key), value);
  LocalPrefs::Save();
}

void Util::SetString(std::string_view key, std::string_view value) {
  LocalPrefs::SetString(GetKey(key), value);
  LocalPrefs::Save();
}

void Util::SetStringByBase64(std::string_view key, std::string_view value) { SetString(key, Base64Encode(value)); }

void Util::RemoveData(std::string_view key) { LocalPrefs::DeleteKey(GetKey(key)); }

void Util::ClearCache() {
  Log::Info("Util.ClearCache().");
  isClearCache = true;
  FileTool::DeleteDirectory(AssetConst::localCacheURI, true);
  LocalPrefs::DeleteAll();
  // Saved now, or a kill would leave marks of downloads whose files are gone.
  LocalPrefs::Save();
  if (!UsesAssetPacks()) return;
  for (int split = 1; split <= AssetConst::SPLIT_NUM; ++split) {
    SDKHelper::instance()->sdkParent()->removePackBySplitNum(split);
  }
  SetInt(AssetConst::key_line_num, AssetConst::key_line_num_aab);
}

int Util::GetLineNum() {
  if (!UsesAssetPacks()) return AssetConst::key_line_num_common_cdn;
  return AssetConst::is_use_cdn_in_aab ? AssetConst::key_line_num_cdn : AssetConst::key_line_num_aab;
}

void Util::SetLineNum(int lineNum) {
  Logger::Log("Util.SetLineNum() line_num:{},compress_mode:{}", lineNum, SplitCompressMode());
}

}  // namespace kelt
