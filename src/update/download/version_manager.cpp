#include "update/download/version_manager.h"

#include <algorithm>

#include "app/engine.h"
#include "app/game_config.h"
#include "app/logger.h"
#include "app/util/util.h"
#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/web/web_request.h"
#include "platform/world/content/asset.h"
#include "platform/world/content/resources.h"

namespace kelt {
namespace {

constexpr const char* _LOCAL_CACHE_CONFIG = "version_config.dat";
constexpr const char* _LOCAL_RES_CONFIG = "MAIN/config";

void Call(const VersionManager::Action& action) {
  if (action) action();
}

std::shared_ptr<WebRequest> RequestFor(const std::string& address) {
  const std::shared_ptr<WebRequest> request = WebRequest::Get(address);
  Util::AddCertificatesSignedWithASpecificPublicKey(*request);
  return request;
}

/// None, with the reason logged after `logPrefix`, for a failed request and for a malformed reply.
template <class Record>
std::optional<Record> RecordOf(const WebRequest& request, std::string_view logPrefix) {
  try {
    if (request.failed()) throw Error(request.error());
    return Record::Parse(request.text());
  } catch (const Error& error) {
    Logger::LogError("{}{}", logPrefix, error.what());
    return std::nullopt;
  }
}

}  // namespace

VersionManager& VersionManager::instance() {
  static VersionManager instance(TheOne{});
  return instance;
}

VersionManager::VersionManager() { Fail("Error: Please use instance to get VersionManager."); }

void VersionManager::LoadVersion(Action onComplete, Action onError) {
  Engine::instance()->StartTask(_LoadVersion(std::move(onComplete), std::move(onError)));
}

Task VersionManager::_LoadVersion(Action onComplete, Action onError) {
  const std::shared_ptr<WebRequest> request = RequestFor(versionAddress);
  co_await request->Send();
  const std::optional<VersionConfig> record = RecordOf<VersionConfig>(*request, request->url() + " : ");
  if (record) _version = record;
  Call(record ? onComplete : onError);
}

void VersionManager::LoadConfig(Action onComplete, Action onError) {
  if (!_version) {
    Logger::LogError("VersionManager:LoadConfig - no version record has been loaded");
    return Call(onError);
  }
  const std::optional<VersionBundleConfig> cached = _Read(_LOCAL_CACHE_CONFIG);
  if (cached && cached->versionValue() >= _version->versionValue()) return Choose(*cached, onComplete);

  const Ref<TextAsset> packagedText = Resources::Load<TextAsset>(_LOCAL_RES_CONFIG);
  if (!packagedText || packagedText->text().empty()) {
    Logger::LogError("读取本地config文件失败");
    return Call(onError);
  }
  const VersionBundleConfig packaged = VersionBundleConfig::Parse(packagedText->text());
  if (packaged.versionValue() >= _version->versionValue()) return Choose(packaged, onComplete);
  Engine::instance()->StartTask(_LoadConfig(std::move(onComplete), std::move(onError)));
}

Task VersionManager::_LoadConfig(Action onComplete, Action onError) {
  const std::shared_ptr<WebRequest> request = RequestFor(configAddress);
  co_await request->Send();
  if (const std::optional<VersionBundleConfig> config = RecordOf<VersionBundleConfig>(*request, "")) {
    Choose(*config, onComplete);
    _Write(_LOCAL_CACHE_CONFIG, *config);
  } else {
    Call(onError);
  }
}

void VersionManager::Choose(const VersionBundleConfig& config, const Action& onComplete) {
  _shouldLoadBundles = config.bundles;
  Call(onComplete);
}

const VersionBundle* VersionManager::GetVersionBundle(const std::string& id) const {
  if (!_shouldLoadBundles) {
    Logger::LogError("VersionManager:GetVersion - Not exist VersionConfig");
    return nullptr;
  }
  const auto found = std::ranges::find(*_shouldLoadBundles, id, &VersionBundle::id);
  return found == _shouldLoadBundles->end() ? nullptr : &*found;
}

std::optional<VersionBundleConfig> VersionManager::_Read(const std::string& name) {
  const std::string path = GameConfig::instance()->cachePath() + name;
  try {
    if (files::IsFile(path)) return VersionBundleConfig::Parse(files::ReadText(path));
  } catch (const Error& error) {
    Logger::LogError("VersionManager:Read - Error: {}", error.what());
  }
  return std::nullopt;
}

void VersionManager::_Write(const std::string& name, const VersionBundleConfig& config) {
  try {
    files::WriteWhole(GameConfig::instance()->cachePath() + name, config.ToJson());
  } catch (const Error& error) {
    Logger::LogError("VersionManager:Write - Error: {}", error.what());
  }
}

}  // namespace kelt
