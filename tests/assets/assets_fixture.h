#pragma once

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "app/logger.h"
#include "assets/asset_const.h"
#include "assets/asset_mgr.h"
#include "assets/resourcer.h"
#include "platform/base/crypto.h"
#include "platform/base/files.h"
#include "platform/base/text.h"
#include "platform/world/content/asset.h"
#include "platform/world/frame_loop.h"
#include "platform/world/scene_object.h"
#include "support/client_test.h"
#include "support/http_server.h"
#include "support/project.h"
#include "update/version_mgr.h"

namespace kelt::test {

/// The bundle that the build makes of Assets/Res/<source>.
inline Bytes BundleOf(const std::string& source, std::string_view content) {
  return TestProject()
      .Write("Assets/Res/" + source, content)
      .BuildBundle(text::ToLower(paths::WithoutExtension(source)));
}

inline Bytes TextBundle(const std::string& key, std::string_view text) { return BundleOf(key + ".txt", text); }

inline std::string TextOf(const Ref<Object>& asset) {
  return asset ? std::string(asset.As<TextAsset>()->text()) : "none";
}

/// Records answers as "<text> ok" or "none failed".
struct Answers : std::vector<std::string> {
  AssetCallback callback() {
    return [this](Ref<Object> asset, bool success) { push_back(TextOf(asset) + (success ? " ok" : " failed")); };
  }
};

/// The asset pipeline alone, stepped as the launcher steps it, with a package, a cache and an update server.
class AssetsTest : public ClientTest {
 protected:
  AssetsTest() {
    Logger::level = Logger::LogLevel::DEBUG;
    VersionMgr::SetSourcesUpdateURL(server.Url());
    FrameLoop::On(FramePhase::Animate).Add([] {
      AssetMgr::instance().Step();
      Resourcer::Step();
    });
  }
  ~AssetsTest() override { assets.ClearLoaders(); }

  static std::string CachedFile(const std::string& key) { return AssetConst::localCacheURI + key + ".pakx"; }
  static std::string ServedPath(const std::string& key) { return "/and/assets/" + key + ".pakx"; }
  static std::vector<std::string> CacheContents() {
    return files::ListFiles(AssetConst::localCacheURI, files::Depth::Recursive);
  }

  static void PutInPackage(const std::string& key, ByteSpan bundle) {
    files::WriteWhole(AssetConst::localStreamURI + key + ".pakx", bundle);
  }
  static void PackageText(const std::string& key, std::string_view text) { PutInPackage(key, TextBundle(key, text)); }
  static void PackageTemplate(const std::string& path) {
    PutInPackage(text::ToLower(path), BundleOf(path + ".template", R"({"children": [{"name": "Body"}]})"));
  }

  /// As if the server's version list had named this bundle as the key's new content.
  static void MarkPending(const std::string& key, ByteSpan bundle) {
    const std::string item = fmt::format("{}_{}", key, crypto::Crc32(bundle));
    VersionMgr::instance().MarkChanged(ParseCrcItems(item, ""));
  }
  static bool IsPending(const std::string& key) { return VersionMgr::instance().NeedDownloadFile(key); }

  void ServePending(const std::string& key, ByteSpan bundle, Reply reply = {}) {
    MarkPending(key, bundle);
    if (reply.body.empty()) reply.body = AsText(bundle);
    server.Route(ServedPath(key), std::move(reply));
  }
  size_t Tries(const std::string& key) const { return server.requests(ServedPath(key)).size(); }
  int Count(std::string_view path) const { return assets.GetAssetsCiteByPath(path); }

  HttpServer server;
  AssetMgr& assets = AssetMgr::instance();
  Answers answers;
};

}  // namespace kelt::test
