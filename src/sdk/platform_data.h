#pragma once

#include <string>

#include "sdk/edition_ids.h"
#include "sdk/language.h"

namespace kelt {

/// One edition of the game: a row of `PlatformDataAll`. Its addresses and secrets come from the project's settings.
class PlatformData {
 public:
  /// When set, `host`, `webUrl`, `versionUrl` and `appConfigUrl` are enciphered with it until GameConfig reads the row.
  static inline std::string urlOrIpKey;

  /// The account service, ending in "/". A host given by the server wins. Otherwise the first read lets the channel,
  /// and then the cached "hostURL.txt", replace the stored one.
  std::string host();
  void SetHost(std::string host) { _host = std::move(host); }

  /// Throws, naming the setting, for a `host`, `webUrl`, `versionUrl` or `appConfigUrl` that is neither empty nor an
  /// HTTP address ending in "/": every reader appends a path to it.
  void CheckAddresses() const;
  /// Throws, naming the setting, when there is no host or no update address (`webUrl`), without which a client would
  /// only show its connection dialog. Only the client's start asks this: a test may run without a server.
  void RequireAddresses();

  /// The address of the privacy policy: `privacyUrl`, or else its usual place on the update server's host.
  std::string PrivacyAddress() const;

  PlatformDataEnum id = PlatformDataEnum::yotrTest;
  /// The channel's facade may replace this with the family its channel reports.
  PlatformId platformId = PlatformId::yotr;
  /// The family that the table, with the project's settings, gives the edition. The adapter is chosen by this, so a
  /// second facade in one process gets the same adapter as the first, whatever the first wrote into `platformId`.
  PlatformId tablePlatformId = PlatformId::yotr;
  VersionType versionType = VersionType::developer;
  Language language = Language::CN;

  std::string _host;
  bool getHostFormFile = false;
  /// The update server, ending in "/". The next two follow it unless they are set.
  std::string webUrl;
  std::string versionUrl;
  std::string appConfigUrl;
  std::string errorLogUrl = "http://127.0.0.1/";
  std::string webUrlSuffix;
  /// The voice service.
  std::string TalvoxUrl;
  /// The game server of a web edition.
  std::string gameUrl;

  int channelId = 0;
  bool useSdk = false;
  bool preloadAppSplit = false;
  bool useVoice = true;
  bool useDB = false;
  std::string resPackageCompressMode = "rar";
  std::string upkCompressMode = "lz4";
  std::string appSpliteCompressMode = "lz4";
  std::string loadBgName = "loadbg.jpg";
  std::string loginBgName = "loginbg.jpg";
  std::string appBgDirectoryName;

  // For packaging and the scripts.
  std::string name;
  std::string productName = "Kelt";
  std::string apkName = "kelt";
  std::string bundleIdentifier = "com.yotr.kelt";
  std::string iconPath = "Assets/App/icon.png";
  std::string splashPath = "Assets/App/logo.jpg";
  std::string xcodeSign = "default";
  std::string pluginsPath = "Android_yotr";
  std::string appFileName = "appFiles";
  std::string appFileBreakName;
  std::string appFileAsyncName;
  std::string appPreFileName = "appPreFiles";
  std::string streamingAssetsFileName = "streamingAssetsFiles";
  std::string resPackageFilesPath = "resPackageFilesPathDefault";

  // For the channel adapters.
  std::string privacyUrl;
  /// Scheme and host of the service that a PC adapter logs in with or reports to.
  std::string channelUrl;
  /// The secret that the adapter mixes into its signs.
  std::string channelSignKey;
  /// The program that takes pay links.
  std::string boxExe = R"(C:\Bolvark\Box\WebMiniClient.exe)";
  /// The account to use when the launcher names none.
  std::string defaultOpenId;
  std::string defaultOpenKey;
  std::string defaultPfKey;
  /// The fixed addresses in event reports.
  std::string reportUserIp;
  std::string reportServerIp;
};

}  // namespace kelt
