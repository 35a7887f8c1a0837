#include "platform/base/error.h"
#include "platform/reflect/class.h"
#include "platform/reflect/registry.h"
#include "platform/reflect/stored_fields.h"
#include "sdk/platform_data_all.h"
#include "sdk/sdk_types.h"

namespace kelt {
namespace {

void DescribeEditionKeys(reflect::Registry& types) {
  using enum PlatformDataEnum;
  // clang-format off
  types.Enum<PlatformDataEnum>("PlatformDataEnum", {
      {"yotrTest", yotrTest}, {"yotrPublic", yotrPublic}, {"yotrQa", yotrQa}, {"baker", baker},
      {"yotrWebGLSSL", yotrWebGLSSL}, {"vaskor_and_new", vaskor_and_new}, {"alofa_and", alofa_and},
      {"alofa_ios", alofa_ios}, {"varnesk_pc", varnesk_pc}, {"adravik_pc", adravik_pc}, {"pelgor_pc", pelgor_pc},
      {"kormel_pc", kormel_pc}, {"melv_ios", melv_ios}, {"melv_and", melv_and}, {"minigame", minigame},
      {"kormel_webgl", kormel_webgl}, {"bexil_game_pc", bexil_game_pc}, {"melv_belzor_and", melv_belzor_and},
      {"farnok_pc", farnok_pc}, {"alofaruxo_ios", alofaruxo_ios}, {"wandravik_webgl", wandravik_webgl},
      {"fusiondravik", fusiondravik}, {"fusiondravik_PC", fusiondravik_PC}, {"bdravik_pc", bdravik_pc},
      {"kr_and_release", kr_and_release}, {"kr_and_debug", kr_and_debug}, {"kr_ios_release", kr_ios_release},
      {"kr_ios_debug", kr_ios_debug}, {"en_and_release", en_and_release}, {"en_and_debug", en_and_debug},
      {"ayolvek_webgl", ayolvek_webgl}, {"en_ios_release", en_ios_release}, {"en_ios_debug", en_ios_debug},
      {"vn_vuskel_and", vn_vuskel_and}, {"vn_vuskel_ios", vn_vuskel_ios}, {"vn_vuskel_and_test", vn_vuskel_and_test},
      {"vn_vuskel_ios_test", vn_vuskel_ios_test}, {"vn_vuskel_and_banshu", vn_vuskel_and_banshu},
      {"sorbel_webgl", sorbel_webgl}, {"teb_rak_webgl", teb_rak_webgl},
      {"alofaruxo_and_grondel", alofaruxo_and_grondel}, {"alofaruxo_and_quibrel", alofaruxo_and_quibrel},
      {"alofaruxo_and_gelnix", alofaruxo_and_gelnix}, {"alofaruxo_and_pavlek", alofaruxo_and_pavlek},
      {"alofaruxo_and_brevok", alofaruxo_and_brevok}, {"dunvar_h5_webgl", dunvar_h5_webgl},
      {"molbrik_h5_webgl", molbrik_h5_webgl}, {"ploska_h5_webgl", ploska_h5_webgl},
      {"hestov_h5_webgl", hestov_h5_webgl}, {"harvex_webgl", harvex_webgl}, {"en_and_qa", en_and_qa},
      {"kr_and_qa", kr_and_qa}, {"vn_vuskel_and_qa", vn_vuskel_and_qa}, {"vestoq_webgl", vestoq_webgl},
      {"zimvol_h5_wbgl", zimvol_h5_wbgl}, {"rovnak_h5_webgl", rovnak_h5_webgl}, {"tuvrin_h5_webgl", tuvrin_h5_webgl},
      {"solbrek_h5_webgl", solbrek_h5_webgl}, {"yenvik_h5_webgl", yenvik_h5_webgl},
      {"gamenurzo_h5_webgl", gamenurzo_h5_webgl}, {"brolmar_h5_webgl", brolmar_h5_webgl},
      {"yenvik_webgl", yenvik_webgl}, {"tuvrin_webgl", tuvrin_webgl}, {"alofaruxo_and_sulvor", alofaruxo_and_sulvor},
      {"alofaruxo_and_kavlo", alofaruxo_and_kavlo}, {"alofaruxo_and_murvio", alofaruxo_and_murvio},
      {"alofaruxo_and_trevanol", alofaruxo_and_trevanol}, {"alofaruxo_and_wurdan", alofaruxo_and_wurdan},
      {"alofaruxo_and_hestov", alofaruxo_and_hestov}, {"alofaruxo_and_tessik", alofaruxo_and_tessik},
      {"alofaruxo_and_fendrak", alofaruxo_and_fendrak}, {"alofaruxo_and_murvio1", alofaruxo_and_murvio1},
      {"alofaruxo_and_trevanol1", alofaruxo_and_trevanol1}, {"alofaruxo_and_wurdan1", alofaruxo_and_wurdan1},
      {"alofaruxo_and_rindak", alofaruxo_and_rindak}, {"th_and_debug", th_and_debug},
      {"th_and_release", th_and_release}, {"th_ios_release", th_ios_release}, {"bexil_and", bexil_and},
      {"rus_quick_tessik_and", rus_quick_tessik_and}, {"rus_quick_tessik_and_qa", rus_quick_tessik_and_qa},
      {"en_and_release_new", en_and_release_new}, {"yotr_VN", yotr_VN}, {"overseas_webgl", overseas_webgl},
      {"adravik_pc_grusk", adravik_pc_grusk}, {"ploska_game_pc", ploska_game_pc}, {"norvex_game_pc", norvex_game_pc},
  });
  // clang-format on
}

void DescribeFamilies(reflect::Registry& types) {
  using enum PlatformId;
  // clang-format off
  types.Enum<PlatformId>("PlatformId", {
      {"yotr", yotr}, {"pomrek", pomrek}, {"pomrek_and", pomrek_and}, {"pivrel", pivrel}, {"felvor_and", felvor_and},
      {"felvor_ios_amount", felvor_ios_amount}, {"felvor_ios", felvor_ios}, {"vaskor_and", vaskor_and},
      {"durnak", durnak}, {"alofa", alofa}, {"alofa_ios", alofa_ios}, {"varnesk", varnesk}, {"adravik", adravik},
      {"adravik_mostrik", adravik_mostrik}, {"kormel", kormel}, {"melv_ios", melv_ios}, {"melv_and", melv_and},
      {"pelgor", pelgor}, {"minigame", minigame}, {"bexil_game_pc", bexil_game_pc},
      {"melv_belzor_and", melv_belzor_and}, {"farnok_pc", farnok_pc}, {"vaskor_and_new", vaskor_and_new},
      {"fusiondravik", fusiondravik}, {"kormel_webgl", kormel_webgl}, {"wandravik_webgl", wandravik_webgl},
      {"kumrel_wuxia_ios", kumrel_wuxia_ios}, {"kumrel_wuxia_and", kumrel_wuxia_and}, {"ayolvek", ayolvek},
      {"vn_vuskel_and", vn_vuskel_and}, {"vn_vuskel_ios", vn_vuskel_ios}, {"en_and", en_and}, {"en_ios", en_ios},
      {"kr_and", kr_and}, {"kr_ios", kr_ios}, {"sorbel_webgl", sorbel_webgl}, {"teb_rak_webgl", teb_rak_webgl},
      {"dunvar_h5_webgl", dunvar_h5_webgl}, {"molbrik_h5_webgl", molbrik_h5_webgl},
      {"ploska_h5_webgl", ploska_h5_webgl}, {"hestov_h5_webgl", hestov_h5_webgl}, {"harvex_webgl", harvex_webgl},
      {"vestoq_webgl", vestoq_webgl}, {"zimvol_h5_webgl", zimvol_h5_webgl}, {"rovnak_h5_webgl", rovnak_h5_webgl},
      {"tuvrin_h5_webgl", tuvrin_h5_webgl}, {"solbrek_h5_webgl", solbrek_h5_webgl},
      {"yenvik_h5_webgl", yenvik_h5_webgl}, {"gamenurzo_h5_webgl", gamenurzo_h5_webgl},
      {"brolmar_h5_webgl", brolmar_h5_webgl}, {"overseas_webgl", overseas_webgl}, {"yenvik_webgl", yenvik_webgl},
      {"norvex_kr_pc", norvex_kr_pc}, {"adravik_grusk", adravik_grusk}, {"tuvrin_webgl", tuvrin_webgl},
      {"th_and_release", th_and_release}, {"th_ios_release", th_ios_release},
      {"rus_quick_tessik_and", rus_quick_tessik_and}, {"en_and_new", en_and_new}, {"bexil_and", bexil_and},
  });
  // clang-format on
}

// The setting "PlatformData.editions": {"<edition key>": {"<field>": value}}. Every entry is checked, since a misspelt
// one would otherwise be noticed only by the players of that edition.
void ApplyOwnSettings(PlatformData& row, const Json& editions) {
  const reflect::JsonReader reader;
  for (const auto& [name, fields] : editions.AsObject()) {
    const std::optional<PlatformDataEnum> key = reflect::ParseEnum<PlatformDataEnum>(name);
    if (!key) Fail("\"{}\" is not an edition", name);
    reader.Check(reflect::ClassOf<PlatformData>(), fields);
    if (key == row.id) reader.Apply(reflect::detail::Identify(row), fields);
  }
}

void DescribePlatformData(reflect::Registry& types) {
  types.Class<PlatformData>("PlatformData")
      .Constructor<>()
      .Field("urlOrIpKey", &PlatformData::urlOrIpKey)
      .Stored("host", &PlatformData::host, &PlatformData::SetHost)
      .Field("id", &PlatformData::id)
      .Stored("platformId", &PlatformData::platformId)
      .Stored("versionType", &PlatformData::versionType)
      .Stored("language", &PlatformData::language)
      .Field("_host", &PlatformData::_host)
      .Field("getHostFormFile", &PlatformData::getHostFormFile)
      .Stored("webUrl", &PlatformData::webUrl)
      .Stored("versionUrl", &PlatformData::versionUrl)
      .Stored("appConfigUrl", &PlatformData::appConfigUrl)
      .Stored("errorLogUrl", &PlatformData::errorLogUrl)
      .Stored("webUrlSuffix", &PlatformData::webUrlSuffix)
      .Stored("TalvoxUrl", &PlatformData::TalvoxUrl)
      .Stored("gameUrl", &PlatformData::gameUrl)
      .Stored("channelId", &PlatformData::channelId)
      .Stored("useSdk", &PlatformData::useSdk)
      .Stored("preloadAppSplit", &PlatformData::preloadAppSplit)
      .Stored("useVoice", &PlatformData::useVoice)
      .Stored("useDB", &PlatformData::useDB)
      .Stored("resPackageCompressMode", &PlatformData::resPackageCompressMode)
      .Stored("upkCompressMode", &PlatformData::upkCompressMode)
      .Stored("appSpliteCompressMode", &PlatformData::appSpliteCompressMode)
      .Stored("loadBgName", &PlatformData::loadBgName)
      .Stored("loginBgName", &PlatformData::loginBgName)
      .Stored("appBgDirectoryName", &PlatformData::appBgDirectoryName)
      .Stored("name", &PlatformData::name)
      .Stored("productName", &PlatformData::productName)
      .Stored("apkName", &PlatformData::apkName)
      .Stored("bundleIdentifier", &PlatformData::bundleIdentifier)
      .Stored("iconPath", &PlatformData::iconPath)
      .Stored("splashPath", &PlatformData::splashPath)
      .Stored("xcodeSign", &PlatformData::xcodeSign)
      .Stored("pluginsPath", &PlatformData::pluginsPath)
      .Stored("appFileName", &PlatformData::appFileName)
      .Stored("appFileBreakName", &PlatformData::appFileBreakName)
      .Stored("appFileAsyncName", &PlatformData::appFileAsyncName)
      .Stored("appPreFileName", &PlatformData::appPreFileName)
      .Stored("streamingAssetsFileName", &PlatformData::streamingAssetsFileName)
      .Stored("resPackageFilesPath", &PlatformData::resPackageFilesPath)
      .Stored("privacyUrl", &PlatformData::privacyUrl)
      .Stored("channelUrl", &PlatformData::channelUrl)
      .Stored("channelSignKey", &PlatformData::channelSignKey)
      .Stored("boxExe", &PlatformData::boxExe)
      .Stored("defaultOpenId", &PlatformData::defaultOpenId)
      .Stored("defaultOpenKey", &PlatformData::defaultOpenKey)
      .Stored("defaultPfKey", &PlatformData::defaultPfKey)
      .Stored("reportUserIp", &PlatformData::reportUserIp)
      .Stored("reportServerIp", &PlatformData::reportServerIp)
      .Internal()
      .Property(
          "editions", [](const PlatformData&) { return Json(); },
          [](PlatformData& row, const Json& editions) { ApplyOwnSettings(row, editions); });
}

}  // namespace

void DescribeEditions(reflect::Registry& types) {
  DescribeEditionKeys(types);
  DescribeFamilies(types);
  types.Enum<VersionType>("VersionType", {{"developer", VersionType::developer}, {"release", VersionType::release}});
  DescribePlatformData(types);
  types.Class<PlatformDataAll>("PlatformDataAll").Property("all", &PlatformDataAll::all);
}

}  // namespace kelt
