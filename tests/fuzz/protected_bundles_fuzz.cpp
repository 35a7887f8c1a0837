// The stored files of a re-skinned build: a padded and enciphered bundle, the marker records that undo its overwrites,
// and the small maps of the package folder that say where each bundle is and how it is enciphered.

#include <cstdlib>

#include "app/client.h"
#include "app/util/util.h"
#include "assets/asset_const.h"
#include "assets/protection/bundle_creater.h"
#include "assets/protection/change_class_name.h"
#include "assets/protection/packaged_maps.h"
#include "assets/protection/random_bundle_path_and_name_x.h"
#include "assets/protection/xxtea.h"
#include "fuzz/fuzz_target.h"
#include "platform/base/files.h"
#include "platform/base/text.h"
#include "platform/world/content/bundle_file.h"

namespace kelt::fuzz {

namespace {

// One key that is enciphered with an IV of its own, one that is exempt from AES, and one that the IV map lacks.
constexpr const char* kKeys[] = {"roles/wolf", "scenes/map1", "ui/unknown"};
constexpr std::string_view kIv = "0123456789012345";

std::string Pick(FuzzInput& input) { return kKeys[input.Pick(std::size(kKeys))]; }

/// What the build's writers make of a plain bundle, with its markers recorded as the build records them.
Bytes Stored(const std::string& key, Bytes plain) {
  Bytes marked = XXTea::EncrypCAB(key, std::move(plain));
  XXTea::cabMapFileDic.insert_or_assign(key, XXTea::recordCABDic[key]);
  const Bytes xored = XXTea::EncryptXor(std::move(marked), AsBytes(AssetConst::XXTeaKeyStr));
  Bytes stored = ToBytes("0003pad");
  const Bytes enciphered = XXTea::AESEncryptAABB(xored, AssetConst::CCBBKey, kIv, key);
  stored.insert(stored.end(), enciphered.begin(), enciphered.end());
  return stored;
}

void OpenBundle(const Bytes& bundle) {
  const BundleFile file(bundle, 0);
  for (size_t i = 0; i < file.entries().size(); ++i) (void)file.Read(i);
}

void StoredFile(FuzzInput& input) {
  const std::string key = Pick(input);
  OpenBundle(BundleCreater::Decryption(key, input.Rest()));
}

void RoundTrip(FuzzInput& input) {
  // A key without an IV is stored plain, which only a build that knows so would write.
  const std::string key = kKeys[input.Pick(2)];
  const Bytes plain = ToBytes(input.Rest());
  if (BundleCreater::Decryption(key, Stored(key, plain)) != plain) std::abort();
}

void Markers(FuzzInput& input) {
  const std::string key = Pick(input);
  XXTea::cabMapFileDic.insert_or_assign(key, text::SplitLines(input.TakeText()));
  (void)XXTea::DecrypCAB(key, ToBytes(input.Rest()));
}

void Maps(FuzzInput& input) {
  const std::string text(AsText(input.Rest()));
  switch (input.Pick(7)) {
    case 0:
      files::WriteWhole(
          AssetConst::localStreamURI + AssetConst::CCBBMapFiel_Majia,
          XXTea::EncryptXorXX(AsBytes(text), AssetConst::XXTeaKeyStr, AssetConst::CCBpKey, XXTea::GetaesIvKey()));
      XXTea::InitAESSMapFile();
      break;
    case 1:
      packaged_maps::Write(AssetConst::ReCabMapFileName, text);
      XXTea::cabMapFileDic.clear();
      (void)XXTea::GetCABReplaceList(kKeys[0]);
      break;
    case 2:
      packaged_maps::Write(AssetConst::APP_STREAM_FILES_DEMAPPING, text, packaged_maps::Cipher::WhenProtected);
      BundleCreater::SetMapFileDic();
      (void)BundleCreater::DecryptPath(kKeys[0], true);
      break;
    case 3:
      packaged_maps::Write(AssetConst::RandomBundelMapFileName, text);
      RandomBundlePathAndNameX::GetRandomBudelMapFile(false);
      (void)RandomBundlePathAndNameX::GetPathByRandomPath(kKeys[0]);
      break;
    case 4:
      packaged_maps::Write(AssetConst::changeClassNameFileName, text);
      ChangeClassName::InitClassNameMapFiles();
      break;
    case 5:
      (void)AssetConst::VerToDic(text);
      break;
    default:
      (void)Util::DecodeFileByXXTea(AsBytes(text), AssetConst::localStreamURI + "version", std::string(kIv));
      break;
  }
}

}  // namespace

void Setup() {
  ConfigureApplication();
  InstallClient();
  AssetConst::InitPaths();
  AssetConst::IOS_Assets_UseXXtea = AssetConst::IOS_Assets_ChangeSize = true;
  AssetConst::XXTeaKeyStr = "tenletters";
  AssetConst::CCBBKey = "0123456789ABCDEF0123456789ABCDEF";
  AssetConst::CCBpKey = "FEDCBA9876543210FEDCBA9876543210";
  AssetConst::CCBpIVKey = "00112233445566778899AABBCCDDEEFF";
  BundleCreater::SetXXTeaKeyBytes();
  XXTea::aessMapDic.insert_or_assign(kKeys[0], std::string(kIv));
  XXTea::aessMapDic.insert_or_assign(kKeys[1], std::string(kIv));
}

void Run(FuzzInput& input) {
  // What one input loads must not decide how the next is read.
  XXTea::cabMapFileDic.clear();
  switch (input.Pick(4)) {
    case 0:
      StoredFile(input);
      break;
    case 1:
      RoundTrip(input);
      break;
    case 2:
      Markers(input);
      break;
    default:
      Maps(input);
      break;
  }
  RequireConfined({});
}

std::vector<Bytes> MakeSeeds() {
  const Bytes bundle = BundleFile::Write("roles/wolf", {{{"Roles/Wolf.template", "Wolf", "template"}, ToBytes("{}")}});
  const Bytes stored = Stored(kKeys[0], bundle);
  std::string records;
  for (const std::string& record : XXTea::cabMapFileDic.at(kKeys[0])) records += record + "\n";
  return {SeedBuilder(0).Byte(0).Raw(stored).Build(),
          SeedBuilder(1).Byte(0).Raw(bundle).Build(),
          SeedBuilder(1).Byte(1).Raw(bundle).Build(),
          SeedBuilder(2).Byte(0).Sized(records).Raw(bundle).Build(),
          SeedBuilder(3).Byte(0).Raw(R"({"roles/wolf":"0123456789012345","version":"5432109876543210"})").Build(),
          SeedBuilder(3).Byte(1).Raw(R"({"roles/wolf":["12_B_PAK-_B_CAB-"]})").Build(),
          SeedBuilder(3).Byte(2).Raw("roles/wolf:a1b2c3.pakx,ui/main:d4e5.pakx").Build(),
          SeedBuilder(3).Byte(3).Raw(R"({"roles/wolf":"x7/q9"})").Build(),
          SeedBuilder(3).Byte(4).Raw(R"({"UiButton":"Qz"})").Build()};
}

}  // namespace kelt::fuzz
