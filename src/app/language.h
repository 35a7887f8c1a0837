#pragma once

#include <string>
#include <vector>

#include "platform/world/content/asset.h"
#include "sdk/language.h"

namespace kelt {

/// The keys of the launcher's texts.
enum class LanguageId {
  NeedUpdate = 1,
  AskUpdate,
  Notice,
  SuggestDownload,
  Reconnet,
  OldVersionNeedUpdate,
  CheckUpdate,
  CheckDownload,
  CheckRealease,
  CheckApkRealeas,
  LoadAssetToMembery,
  UpdateFinish,
  Error,
  NotEnough,
  LoadConfigFaild,
  ExitGame,
  ExitGameHint,
  CheckApkRealeas1,
  CheckApkRealeas2,
  CheckApkRealeas3,
  LoadAppBreakUpk,
  CurVersionTip,
  NewVersionTip,
  GameTip,
  TipTitle,
  Confirm,
  Cancel,
};

struct LanguageData {
  LanguageId id = LanguageId::NeedUpdate;
  /// The text between single quotes, as it was written.
  std::string value;
};

struct LanguageConfig {
  Language language = Language::CN;
  std::vector<LanguageData> datas;
  std::vector<std::string> fonts;
};

class LanguageConfigs final : public Asset {
 public:
  std::vector<LanguageConfig> tpls;
};

}  // namespace kelt
