#include "sdk/platform_data_all.h"

#include <algorithm>
#include <initializer_list>
#include <set>

#include "platform/base/error.h"
#include "platform/reflect/class.h"
#include "platform/reflect/settings.h"

namespace kelt {
namespace {

using Key = PlatformDataEnum;
using Family = PlatformId;
using Table = std::vector<std::shared_ptr<PlatformData>>;
using enum Language;
using enum VersionType;

constexpr unsigned kSdk = 1, kVoice = 2, kDatabase = 4, kRar = 8, kWindows = 16;

struct Edition {
  Key key;
  Family family;
  VersionType type;
  Language language;
  int channelId;
  unsigned features;
};

// Scripts see the positions, so the three keys that occur twice stay. A lookup finds the first.
constexpr Edition kEditions[] = {
    {Key::yotrTest, Family::yotr, developer, EN, 102, kRar},
    {Key::yotrWebGLSSL, Family::yotr, developer, CN, 0, 0},
    {Key::minigame, Family::minigame, developer, CN, 0, kSdk},
    {Key::kormel_webgl, Family::kormel_webgl, developer, CN, 0, kSdk | kDatabase},
    {Key::yotr_VN, Family::yotr, developer, VN, 99999, kVoice},
    {Key::yotrPublic, Family::yotr, developer, CN, 88888, kVoice},
    {Key::yotrQa, Family::yotr, developer, CN, 999, kVoice},
    {Key::baker, Family::yotr, developer, CN, 99999, 0},
    {Key::vaskor_and_new, Family::vaskor_and_new, release, CN, 0, kSdk | kVoice},
    {Key::alofa_and, Family::alofa, release, CN, 0, kSdk | kVoice},
    {Key::alofa_ios, Family::alofa_ios, release, CN, 0, kSdk | kVoice},
    {Key::alofaruxo_ios, Family::alofa_ios, release, CN, 0, kSdk},
    {Key::alofaruxo_and_grondel, Family::alofa, release, CN, 0, kSdk | kVoice},
    {Key::alofaruxo_and_quibrel, Family::alofa, release, CN, 0, kSdk | kVoice},
    {Key::alofaruxo_and_gelnix, Family::alofa, release, CN, 0, kSdk | kVoice},
    {Key::alofaruxo_and_pavlek, Family::alofa, release, CN, 0, kSdk | kVoice},
    {Key::alofaruxo_and_brevok, Family::alofa, release, CN, 0, kSdk | kVoice},
    {Key::alofaruxo_and_sulvor, Family::alofa, release, CN, 0, kSdk | kVoice},
    {Key::alofaruxo_and_kavlo, Family::alofa, release, CN, 0, kSdk | kVoice},
    {Key::alofaruxo_and_murvio, Family::alofa, release, CN, 0, kSdk | kVoice},
    {Key::alofaruxo_and_trevanol, Family::alofa, release, CN, 0, kSdk | kVoice},
    {Key::alofaruxo_and_trevanol1, Family::alofa, release, CN, 0, kSdk | kVoice},
    {Key::alofaruxo_and_wurdan, Family::alofa, release, CN, 0, kSdk | kVoice},
    {Key::alofaruxo_and_wurdan1, Family::alofa, release, CN, 0, kSdk | kVoice},
    {Key::alofaruxo_and_hestov, Family::alofa, release, CN, 0, kSdk | kVoice},
    {Key::alofaruxo_and_tessik, Family::alofa, release, CN, 0, kSdk | kVoice},
    {Key::alofaruxo_and_fendrak, Family::alofa, release, CN, 0, kSdk | kVoice},
    {Key::alofaruxo_and_murvio1, Family::alofa, release, CN, 0, kSdk | kVoice},
    {Key::alofaruxo_and_rindak, Family::alofa, release, CN, 0, kSdk | kVoice},
    {Key::varnesk_pc, Family::varnesk, release, CN, 101, kSdk | kWindows},
    {Key::adravik_pc, Family::adravik, release, CN, 102, kSdk | kWindows},
    {Key::adravik_pc_grusk, Family::adravik_grusk, release, CN, 102, kSdk | kWindows},
    {Key::kormel_pc, Family::kormel, release, CN, 0, kSdk | kWindows},
    {Key::melv_ios, Family::melv_ios, release, TC, 0, kSdk},
    {Key::melv_and, Family::melv_and, release, TC, 0, kSdk | kVoice},
    {Key::pelgor_pc, Family::pelgor, release, CN, 104, kSdk | kWindows},
    {Key::bexil_game_pc, Family::bexil_game_pc, release, CN, 0, kSdk | kWindows},
    {Key::bexil_and, Family::bexil_and, release, CN, 0, kSdk | kVoice},
    {Key::melv_belzor_and, Family::melv_belzor_and, release, CN, 0, kSdk},
    {Key::farnok_pc, Family::farnok_pc, release, CN, 0, kSdk | kWindows},
    {Key::wandravik_webgl, Family::wandravik_webgl, developer, CN, 0, kSdk | kDatabase},
    {Key::fusiondravik, Family::fusiondravik, developer, CN, 0, kSdk | kDatabase},
    {Key::fusiondravik_PC, Family::fusiondravik, developer, CN, 0, kSdk | kWindows},
    {Key::bdravik_pc, Family::wandravik_webgl, release, CN, 0, kSdk | kWindows},
    {Key::kr_and_release, Family::kr_and, release, KR, 0, kSdk | kRar},
    {Key::kr_and_qa, Family::yotr, developer, KR, 99999, kRar},
    {Key::kr_and_debug, Family::kr_and, developer, KR, 0, kSdk | kRar},
    {Key::kr_and_qa, Family::yotr, developer, KR, 99999, kRar},
    {Key::kr_ios_release, Family::kr_ios, release, KR, 0, kSdk},
    {Key::kr_ios_debug, Family::yotr, developer, EN, 0, kSdk},
    {Key::ayolvek_webgl, Family::ayolvek, developer, CN, 0, kSdk | kDatabase},
    {Key::en_and_release, Family::en_and, release, EN, 0, kSdk | kRar},
    {Key::en_and_release_new, Family::en_and_new, release, EN, 0, kSdk | kRar},
    {Key::en_and_qa, Family::yotr, developer, EN, 99999, kRar},
    {Key::en_and_debug, Family::yotr, developer, EN, 0, kRar},
    {Key::en_and_qa, Family::yotr, developer, EN, 99999, kRar},
    {Key::en_ios_release, Family::en_ios, release, EN, 0, kSdk},
    {Key::en_ios_debug, Family::yotr, developer, EN, 0, kSdk},
    {Key::vn_vuskel_and, Family::vn_vuskel_and, release, VN, 0, kSdk | kVoice | kRar},
    {Key::vn_vuskel_and_qa, Family::yotr, release, VN, 99999, kRar},
    {Key::vn_vuskel_and_test, Family::vn_vuskel_and, release, VN, 0, kSdk | kRar},
    {Key::vn_vuskel_and_qa, Family::yotr, release, VN, 99999, kRar},
    {Key::vn_vuskel_and_banshu, Family::vn_vuskel_and, release, VN, 0, kSdk | kRar},
    {Key::vn_vuskel_ios, Family::vn_vuskel_ios, release, VN, 0, kSdk | kVoice | kRar},
    {Key::vn_vuskel_ios_test, Family::vn_vuskel_ios, release, VN, 0, kSdk | kRar},
    {Key::sorbel_webgl, Family::sorbel_webgl, developer, CN, 0, kSdk | kDatabase},
    {Key::teb_rak_webgl, Family::teb_rak_webgl, developer, CN, 0, kSdk | kDatabase},
    {Key::dunvar_h5_webgl, Family::dunvar_h5_webgl, release, CN, 0, kSdk | kDatabase},
    {Key::molbrik_h5_webgl, Family::molbrik_h5_webgl, release, CN, 0, kSdk | kDatabase},
    {Key::ploska_h5_webgl, Family::ploska_h5_webgl, release, CN, 0, kSdk | kDatabase},
    {Key::hestov_h5_webgl, Family::hestov_h5_webgl, release, CN, 0, kSdk | kDatabase},
    {Key::harvex_webgl, Family::harvex_webgl, release, CN, 0, kSdk | kDatabase},
    {Key::vestoq_webgl, Family::vestoq_webgl, release, CN, 0, kSdk | kDatabase},
    {Key::zimvol_h5_wbgl, Family::zimvol_h5_webgl, release, CN, 0, kSdk | kDatabase},
    {Key::yenvik_h5_webgl, Family::yenvik_h5_webgl, release, CN, 0, kSdk | kDatabase},
    {Key::rovnak_h5_webgl, Family::rovnak_h5_webgl, release, CN, 0, kSdk | kDatabase},
    {Key::tuvrin_h5_webgl, Family::tuvrin_h5_webgl, release, CN, 0, kSdk | kDatabase},
    {Key::solbrek_h5_webgl, Family::solbrek_h5_webgl, release, CN, 0, kSdk | kDatabase},
    {Key::gamenurzo_h5_webgl, Family::gamenurzo_h5_webgl, release, CN, 0, kSdk | kDatabase},
    {Key::brolmar_h5_webgl, Family::brolmar_h5_webgl, release, CN, 0, kSdk | kDatabase},
    {Key::yenvik_webgl, Family::yenvik_webgl, release, CN, 0, kSdk | kDatabase},
    {Key::ploska_game_pc, Family::ploska_h5_webgl, release, CN, 0, kSdk | kWindows},
    {Key::norvex_game_pc, Family::norvex_kr_pc, release, KR, 0, kSdk | kWindows},
    {Key::overseas_webgl, Family::overseas_webgl, release, CN, 0, kSdk | kDatabase},
    {Key::tuvrin_webgl, Family::tuvrin_webgl, release, CN, 0, kSdk | kDatabase},
    {Key::th_and_debug, Family::yotr, developer, TH, 99999, kRar},
    {Key::th_and_release, Family::th_and_release, release, TH, 102, kSdk | kRar},
    {Key::rus_quick_tessik_and_qa, Family::yotr, developer, EN, 99999, kRar},
    {Key::rus_quick_tessik_and, Family::rus_quick_tessik_and, release, EN, 0, kSdk | kRar},
};

std::shared_ptr<PlatformData> MakeRow(const Edition& edition) {
  auto row = std::make_shared<PlatformData>();
  row->id = edition.key;
  row->platformId = row->tablePlatformId = edition.family;
  row->versionType = edition.type;
  row->language = edition.language;
  row->channelId = edition.channelId;
  row->useSdk = edition.features & kSdk;
  row->useVoice = edition.features & kVoice;
  row->useDB = edition.features & kDatabase;
  if (edition.features & kRar) row->upkCompressMode = row->appSpliteCompressMode = "rar";
  if (edition.features & kWindows) {
    row->appFileName = "appFiles_pc";
    row->appFileBreakName = "appFilesBreak_PC";
    row->appFileAsyncName = "appFilesAsync_PC";
  }
  return row;
}

std::shared_ptr<PlatformData> Find(const Table& table, Key key) {
  const auto found = std::ranges::find(table, key, &PlatformData::id);
  return found == table.end() ? nullptr : *found;
}

void NamePackagingFiles(const Table& table) {
  const auto set = [&](std::string PlatformData::*field, const char* value, std::initializer_list<Key> keys) {
    for (const Key key : keys) (*Find(table, key)).*field = value;
  };
  for (const auto& row : table) {
    if (row->language == VN && row->id != Key::yotr_VN && row->id != Key::vn_vuskel_and_banshu) {
      row->appFileName = "appFiles_vn";
    }
  }
  set(&PlatformData::streamingAssetsFileName, "appFiles",
      {Key::yotrTest, Key::kr_ios_release, Key::kr_ios_debug, Key::en_and_qa, Key::en_ios_release, Key::en_ios_debug,
       Key::vn_vuskel_ios, Key::th_and_debug, Key::th_and_release, Key::rus_quick_tessik_and});
  set(&PlatformData::streamingAssetsFileName, "c", {Key::en_and_release_new});
  set(&PlatformData::resPackageFilesPath, "resPackageFilesPathEn",
      {Key::yotrTest, Key::en_and_release, Key::en_and_release_new, Key::en_ios_release, Key::th_and_release,
       Key::rus_quick_tessik_and});
  set(&PlatformData::resPackageFilesPath, "resPackageFiles", {Key::vaskor_and_new, Key::alofa_and, Key::alofaruxo_ios});
  set(&PlatformData::resPackageFilesPath, "resPackageFilesPathKrPC",
      {Key::melv_ios, Key::melv_belzor_and, Key::norvex_game_pc});
  set(&PlatformData::resPackageFilesPath, "resPackageFilesPathKr", {Key::kr_and_release, Key::kr_ios_release});
  set(&PlatformData::iconPath, "Assets/App/amount/icon.png", {Key::vaskor_and_new, Key::alofa_ios});
  set(&PlatformData::appPreFileName, "appPreFiles_alofaiOS", {Key::alofa_ios});
  set(&PlatformData::appPreFileName, "appPreFiles_melviOS", {Key::melv_ios});
  set(&PlatformData::errorLogUrl, "", {Key::alofaruxo_ios});
}

Table MakeTable() {
  Table table;
  for (const Edition& edition : kEditions) table.push_back(MakeRow(edition));
  NamePackagingFiles(table);
  return table;
}

void FollowWebUrl(PlatformData& row) {
  const bool hasAppConfig = row.id != Key::yotr_VN && row.id != Key::rus_quick_tessik_and;
  if (row.versionUrl.empty()) row.versionUrl = row.webUrl;
  if (row.appConfigUrl.empty() && hasAppConfig) row.appConfigUrl = row.webUrl;
}

}  // namespace

const Table& PlatformDataAll::all() {
  static const Table table = MakeTable();
  return table;
}

std::shared_ptr<PlatformData> PlatformDataAll::Resolve(PlatformDataEnum key) {
  static std::set<Key> resolved;
  const auto row = Find(all(), key);
  if (!row)
    Fail("The edition {} has no row in the edition table; set GameConfig.platformTag to another",
         reflect::EnumName(key));
  if (resolved.insert(key).second) {
    ProjectSettings::ApplyTo(*row);
    row->tablePlatformId = row->platformId;
    FollowWebUrl(*row);
  }
  return row;
}

}  // namespace kelt
