#include "assets/protection/bundle_creater.h"

#include <algorithm>

#include "app/logger.h"
#include "app/util/file_tool.h"
#include "assets/asset_const.h"
#include "assets/asset_mgr.h"
#include "assets/bundle_files.h"
#include "assets/protection/ios_bundle_to_xxtea.h"
#include "assets/protection/packaged_maps.h"
#include "assets/protection/random_bundle_path_and_name_x.h"
#include "assets/protection/xxtea.h"
#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/base/text.h"
#include "platform/web/web_request.h"
#include "platform/world/content/bundle.h"
#include "update/version_mgr.h"

namespace kelt {
namespace {

ByteSpan SkipHeader(ByteSpan stored) {
  constexpr size_t kDigits = IOSBundleToXXTea::headSizeNum;
  const std::string_view digits = AsText(stored).substr(0, kDigits);
  if (digits.size() < kDigits || !std::ranges::all_of(digits, [](char c) { return c >= '0' && c <= '9'; })) {
    Fail("The file does not begin with the length of its padding");
  }
  const size_t size = kDigits + *text::ParseUint(digits);
  if (size > stored.size()) Fail("The file ends inside its padding");
  return stored.subspan(size);
}

Ref<Bundle> OpenStored(const std::string& subPath, ByteSpan stored, const std::string& file) {
  try {
    return Bundle::LoadFromMemory(BundleCreater::Decryption(subPath, stored));
  } catch (const Error& error) {
    Logger::LogError("BundleCreater cannot decipher {}: {}", file, error.what());
    return nullptr;
  }
}

std::string StoredFile(const std::string& key, std::string_view root) {
  const std::string name = bundle_files::ChangedName(key);
  if (!bundle_files::UsesRandomPaths()) return BundleCreater::DecryptPath(name, root, true);
  return BundleCreater::DecryptPath(RandomBundlePathAndNameX::GetRandomPathByPath(name), root, false);
}

}  // namespace

Ref<Bundle> BundleCreater::GetBundleByPath(const std::string& path) {
  if (!bundle_files::IsValidKey(path)) return nullptr;
  const std::string cached = bundle_files::CachedFile(path);
  if (!VersionMgr::instance().isNeedReadLocalFile() && files::IsFile(cached)) {
    return AssetMgr::_LoadFromFile(cached, path);
  }
  const std::string file = GetStoredFilePath(path);
  if (const std::optional<Bytes> stored = FileTool::ReadBytesFromFile(file)) return OpenStored(path, *stored, file);
  Logger::LogError("can't read file {}  in GetBundleByPath", file);
  return nullptr;
}

Ref<Bundle> BundleCreater::GetBundleByWWW(const WebRequest& www, const std::string& subPath) {
  const std::string file = files::Locate(www.url());
  if (const std::optional<Bytes> stored = FileTool::ReadBytesFromFile(file)) return OpenStored(subPath, *stored, file);
  Logger::LogError("BundleCreater:GetBundleByWWW() can't read file {} ", file);
  return nullptr;
}

std::string BundleCreater::GetBundleFilePath(const std::string& path) {
  if (!files::IsFile(bundle_files::CachedFile(path))) return StoredFile(path, AssetConst::www_localStreamURI);
  return AssetConst::www_localCacheURI + path + AssetConst::BUNDLE_EXTENSION;
}

std::string BundleCreater::GetStoredFilePath(const std::string& path) {
  return StoredFile(path, AssetConst::localStreamURI);
}

Bytes BundleCreater::Decryption(const std::string& subPath, ByteSpan bs) {
  const ByteSpan body = AssetConst::IOS_Assets_ChangeSize ? SkipHeader(bs) : bs;
  if (!AssetConst::IOS_Assets_UseXXtea) return ToBytes(body);
  Bytes bundle = XXTea::DecryptXor(XXTea::AESDecryptAABBByPath(body, subPath, AssetConst::CCBBKey), keyBytes);
  if (subPath.empty()) return bundle;
  return XXTea::DecrypCAB(subPath, std::move(bundle));
}

void BundleCreater::SetXXTeaKeyBytes() { keyBytes = ToBytes(AssetConst::XXTeaKeyStr); }

void BundleCreater::SetMapFileDic() {
  try {
    _fileDeMappingDic = AssetConst::VerToDic(packaged_maps::Read(AssetConst::APP_STREAM_FILES_DEMAPPING));
  } catch (const Error& error) {
    Logger::LogError("BundleCreater.SetMapFileDic() cannot read the stored names: {}", error.what());
  }
}

void BundleCreater::SetHeadStr(std::string head) {
  headNameStr = std::move(head);
  SetMapFileDic();
}

std::string BundleCreater::DecryptPath(const std::string& path, std::string_view rootPath, bool isHavePix) {
  const auto mapped = _fileDeMappingDic.find(path);
  if (mapped != _fileDeMappingDic.end()) return paths::Join(rootPath, mapped->second);
  return paths::Join(rootPath, isHavePix ? path + AssetConst::BUNDLE_EXTENSION : path);
}

std::string BundleCreater::DecryptPath(const std::string& path, bool isHavePix) {
  return DecryptPath(path, AssetConst::localStreamURI, isHavePix);
}

bool BundleCreater::IsEncryptPath(const std::string& path) {
  if (!bundle_files::UsesRandomPaths()) return _fileDeMappingDic.contains(path);
  return !text::Contains(RandomBundlePathAndNameX::GetRandomPathByPath(path), path);
}

}  // namespace kelt
