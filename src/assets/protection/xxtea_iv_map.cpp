#include <algorithm>

#include "app/logger.h"
#include "assets/asset_const.h"
#include "assets/protection/ios_bundle_to_xxtea.h"
#include "assets/protection/packaged_maps.h"
#include "assets/protection/xxtea.h"
#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/base/random.h"

namespace kelt {
namespace {

std::string DrawIv() {
  std::string iv(XXTea::ivLenght, '0');
  for (char& digit : iv) digit = static_cast<char>('0' + Random::shared().Range(0, 9));
  return iv;
}

}  // namespace

void XXTea::InitAESSMapFile() {
  const std::string path = AssetConst::localStreamURI + AssetConst::CCBBMapFiel_Majia;
  if (!files::IsFile(path)) return;
  try {
    const std::string json =
        AssetConst::IOS_Assets_UseXXtea
            ? DecryptXor(files::ReadBytes(path), AssetConst::XXTeaKeyStr, AssetConst::CCBpKey, GetaesIvKey())
            : files::ReadText(path);
    if (!json.empty()) aessMapDic = packaged_maps::FromJson(json);
  } catch (const Error& error) {
    Logger::LogError("XXTea.InitAESSMapFile() cannot read the IV map: {}", error.what());
  }
}

std::string XXTea::GetAESSIvKeyBySubPath(const std::string& subPath) {
  const auto found = aessMapDic.find(subPath);
  return found == aessMapDic.end() ? std::string() : found->second;
}

std::string XXTea::GetaesIvKey() {
  if (AssetConst::CCBpIVKey.size() < ivLenght) {
    Fail("The setting AssetConst.CCBpIVKey needs at least {} characters", ivLenght);
  }
  return AssetConst::CCBpIVKey.substr(0, ivLenght);
}

void XXTea::StartAESS() {
  aesMapIvKet = GetaesIvKey();
  const std::string earlier = AssetConst::localCacheURI + AssetConst::CCBBMapFiel;
  aessMapDic = packaged_maps::FromJson(files::IsFile(earlier) ? files::ReadText(earlier) : "");
}

std::string XXTea::GetRandomIvKey(const std::string& subPath) {
  std::string iv = GetAESSIvKeyBySubPath(subPath);
  if (!iv.empty()) return iv;
  const auto isTaken = [&iv](const auto& entry) { return entry.second == iv; };
  do {
    iv = DrawIv();
  } while (iv == aesMapIvKet || std::ranges::any_of(aessMapDic, isTaken));
  EnAESS(subPath, iv);
  return iv;
}

void XXTea::EnAESS(const std::string& subPath, std::string iv) { aessMapDic.insert_or_assign(subPath, std::move(iv)); }

void XXTea::AfterAESS() {
  IOSBundleToXXTea::SaveFileToHXConfigFile(AssetConst::CCBBMapFiel, packaged_maps::ToJson(aessMapDic));
  aessMapDic.clear();
}

void XXTea::WirteAessMapFileToStreaming(const std::string& projectDataPathTmp) {
  const Bytes json = files::ReadBytes(IOSBundleToXXTea::GetHXConfigFilePath(AssetConst::CCBBMapFiel));
  const Bytes stored = EncryptXorXX(json, AssetConst::XXTeaKeyStr, AssetConst::CCBpKey, GetaesIvKey());
  files::WriteWhole(AssetConst::localStreamURI + AssetConst::CCBBMapFiel, stored);
  const std::string name = packaged_maps::StoredName(paths::FileName(projectDataPathTmp));
  files::WriteWhole(paths::Join(paths::Parent(projectDataPathTmp), name), stored);
}

}  // namespace kelt
