#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/language.h"
#include "app/logger.h"
#include "platform/base/math/vector.h"
#include "platform/base/ordered_map.h"
#include "platform/world/component.h"

namespace kelt {

class PlatformData;
enum class PlatformDataEnum;

/// The configuration of the first scene: which edition this is, its switches, its paths and the launcher's texts. It is
/// created before every other component, and hands its switches on to the asset pipeline.
class GameConfig final : public Component {
 public:
  static constexpr int kCodeVersion = 127;

  /// Empty before the first scene, and when that names no edition of the table.
  static const Ref<GameConfig>& instance();

  /// When not empty, overrides the edition's host. Scripts set it.
  static std::string serverGivedHost;
  /// Project settings. The first signs the event upload.
  static std::string clientSecret;
  static std::string serverSecret;
  static bool initPlatformTag;
  static std::string installBuildTime;

  /// The edition: the row of the table with this id.
  PlatformDataEnum platformTag{};
  int platformTagValue = 0;
  std::string key_platformTag = "platformTag";

  /// Passed to the script function "PreMain".
  bool debugFlg = false;
  /// Work from the project's own assets, with no update.
  bool useLocalAssets = false;
  bool useLocalLua = false;
  bool usePCAssets = false;
  bool printUseAssets = false;
  Language languageType = Language::CN;
  int frameRate = 30;
  int csVersion = 1;
  int gameID = 0;
  Logger::LogLevel logLevel = Logger::LogLevel::DEBUG;
  bool useLog = true;

  bool useChangeSize = true;
  bool useChangeName = true;
  bool useXXtea = true;
  std::string xxTeaKeyStr;
  /// A re-skinned build.
  bool isMaJiaBao = false;
  bool isChangeBundlePathAndName = false;
  bool isRandomBundelFilePathAndName = false;
  /// "kx" selects the substitution codec for the server mode check.
  std::string checkXXKey = "isbos";
  bool isNeedSubmitXX = false;
  bool useDB = false;
  /// The edition's host as it was at creation.
  std::string checkHostUrl;

  float cameraLensRotation = -45;
  float cameraAngle = 39;
  float cameraOffsetY = 0.64f;
  float cameraDistance = 12;

  /// The player's level, and the level up to which the background download goes on.
  int roleLevel = 0;
  int needDownloadResLv = 50;

  /// Each entry is the name of a LanguageId, `langueListFlag` and a text in single quotes.
  std::vector<std::string> LanguageStrList;
  std::string langueListFlag = "|||";
  Ref<LanguageConfigs> languageConfig;

  // Kept for the scripts.
  bool isLoadAppBreakUpk = false;
  bool isCkStatus = false;
  bool useLight = false;
  bool useSdkToken = false;
  bool autoLogin = false;
  Vector2 uiSize;
  int maxPlayerCount = 30;
  OrderedMap<std::string, std::string> lanCfg;

  /// The edition's row, with its addresses deciphered. Throws when the table has none.
  PlatformData& platformData();
  void SetPlatformData(std::shared_ptr<PlatformData> row);
  static std::string DecryptUrlOrIp(std::string_view text);

  std::string host();
  std::string webUrl();
  std::string loginUrl();
  std::string serverlistUrl();
  std::string loadBgName();
  std::string loginBgName();
  int platformId();
  std::string strPlatformId();
  bool useSdk();
  static bool PreloadAppSplit();
  static bool UseVoice();

  /// Both end in "/"; the second is an address.
  const std::string& cachePath() const { return _cachePath; }
  const std::string& localAssetsPath() const { return _localAssetsPath; }

  void SetRoleLevel(int level) { roleLevel = level; }
  int GetRoleLevel() const { return roleLevel; }
  void SetNeedDownloadResLv(int level) { needDownloadResLv = level; }
  int GetNeedDownloadResLv() const { return needDownloadResLv; }

  void SetLogLevel(int level);
  /// Off, the engine log passes only errors and exceptions.
  void SetAllLogStatus(bool status);

  // Each deletes one of the cached files that override the edition's addresses.
  void deleteHostUrl();
  void deleteSourcesUpdateURL();
  void deleteVersionFileURL();

  bool IsNetworkReachability();

  /// Empty when the table has no such text.
  std::string GetLanguageById(LanguageId id) const;
  const std::vector<std::string>& GetFonts() const { return _curConfig.fonts; }
  /// Replaces `LanguageStrList`; `LoadConfigFile` then rebuilds the table.
  void SetLanCfg(const OrderedMap<std::string, std::string>& cfg);
  /// These throw at the first malformed entry.
  void LoadConfigFile() { GetLanguageConfigInFile(); }
  void GetLanguageConfigInFile();
  /// The entries of the project's own text file.
  std::vector<std::string> GetLanaguegStrList() const;
  void AddLanguageLoadCallback(std::function<void()> action);
  void CallLanguageLoadCallback();

 private:
  friend void DescribeGameConfig(reflect::Registry& types);

  int creationOrder() const override { return -300; }
  void OnCreate() override;

  bool ResolveEdition();
  void CopySwitchesToAssets() const;
  void ForgetWhatOtherBuildsStored();
  void BecomeInstance();
  void LoadAssetMaps() const;
  void LoadCfgToLanguageConfigInFile();

  std::shared_ptr<PlatformData> _platformData;
  std::string _cachePath;
  std::string _localAssetsPath;
  LanguageConfig _curConfig;
  std::map<LanguageId, std::string> _languageDic;
};

}  // namespace kelt
