/*
 * Registers AssetType and AssetConst with a reflect::Registry, so that their members can be
 * reached by a textual name. DescribeAssetConst is the entry point: it lists the enumerators,
 * opens one class builder and hands it by reference to three helpers, for constants, for fields
 * and for methods. The helpers keep no state and only add entries to that builder. The names are
 * string literals that the compiler does not compare with the members beside them, so a member
 * that is renamed or added in AssetConst has to be followed up here by hand.
 */
#include "app/language.h"
#include "assets/asset_const.h"
#include "assets/assets_types.h"
#include "platform/reflect/registry.h"

namespace kelt {
namespace {

using A = AssetConst;
using Builder = reflect::ClassBuilder<AssetConst>;

// Entries pass the value of a constant, where DescribeFields passes addresses or getters, so what
// is registered is what the constant holds when this runs. Names are kept exactly as the members
// are spelled, PLATFROM_DIR and RESPACKGE_CRC_FILE among them, and a lookup by name has to use the
// same spelling. Changing a literal alone still compiles, but it alters the name under which the
// value is found.
void DescribeConstants(Builder& type) {
  // The six separators, from FLG_GAP to VERSION_SIZE_GAP, are single chars in C++. std::string(1,
  // c) means one copy of c, so they are registered as texts of length 1 and not as char values.
  // The argument order matters: swapped, the char's code would become the length. The list and map
  // methods of AssetConst split and join with four of these same constants, so text built from the
  // registered values matches what those methods expect. The chain is a single statement, and a
  // new entry goes before its final semicolon.
  type.Constant("AbsolutePathPrefix", A::AbsolutePathPrefix)
      .Constant("ABSOLUTE_LOCAL_FILE", A::ABSOLUTE_LOCAL_FILE)
      .Constant("BUNDLEED", A::BUNDLEED)
      .Constant("PLATFROM_DIR", A::PLATFROM_DIR)
      .Constant("RES_DIR", A::RES_DIR)
      .Constant("assetsBundle_Dir", A::assetsBundle_Dir)
      .Constant("UIDir", A::UIDir)
      .Constant("FNOT_PATH", A::FNOT_PATH)
      .Constant("APP_SPLITE_FILE", A::APP_SPLITE_FILE)
      .Constant("app_file_dir", A::app_file_dir)
      .Constant("VERSION_FILES", A::VERSION_FILES)
      .Constant("PRE_CONFIG", A::PRE_CONFIG)
      .Constant("PRE_CONFIGVERLOAD", A::PRE_CONFIGVERLOAD)
      .Constant("UPDATE_VERSION", A::UPDATE_VERSION)
      .Constant("PRELOAD_FILES", A::PRELOAD_FILES)
      .Constant("PRELOAD_ASSETS", A::PRELOAD_ASSETS)
      .Constant("CRC_FILES", A::CRC_FILES)
      .Constant("RESPACKGE_CRC_FILE", A::RESPACKGE_CRC_FILE)
      .Constant("APPBREAKUPK_CRC_FILE", A::APPBREAKUPK_CRC_FILE)
      .Constant("SPILT_LEVEL_RESOURCE", A::SPILT_LEVEL_RESOURCE)
      .Constant("LAST_NEED_UPDATE_FILE", A::LAST_NEED_UPDATE_FILE)
      .Constant("UPDATE_UPK", A::UPDATE_UPK)
      .Constant("FILES_VER", A::FILES_VER)
      .Constant("resPackageName", A::resPackageName)
      .Constant("file_name_versionFileURL", A::file_name_versionFileURL)
      .Constant("file_name_sourcesUpdateURL", A::file_name_sourcesUpdateURL)
      .Constant("file_name_hostURL", A::file_name_hostURL)
      .Constant("file_name_initRegistCache", A::file_name_initRegistCache)
      .Constant("file_name_levelasset", A::file_name_levelasset)
      .Constant("APP_URL_CONFIG", A::APP_URL_CONFIG)
      .Constant("APP_STREAM_FILES", A::APP_STREAM_FILES)
      .Constant("APP_STREAM_FILES_MAPPING", A::APP_STREAM_FILES_MAPPING)
      .Constant("APP_STREAM_FILES_DEMAPPING", A::APP_STREAM_FILES_DEMAPPING)
      .Constant("APP_BUNDLE_INFOS", A::APP_BUNDLE_INFOS)
      .Constant("APP_BUILDTIME", A::APP_BUILDTIME)
      .Constant("appFiles_split", A::appFiles_split)
      .Constant("appFiles_split_aab", A::appFiles_split_aab)
      .Constant("APP_SPLITE_FILE_EXT", A::APP_SPLITE_FILE_EXT)
      .Constant("APP_SPLITE_AAB_FILE_EXT", A::APP_SPLITE_AAB_FILE_EXT)
      .Constant("VERSION_FILES_Majia", A::VERSION_FILES_Majia)
      .Constant("PRELOAD_FILES_MaJia", A::PRELOAD_FILES_MaJia)
      .Constant("APP_STREAM_FILES_DEMAPPING_Majia", A::APP_STREAM_FILES_DEMAPPING_Majia)
      .Constant("APP_STREAM_FILES_Majia", A::APP_STREAM_FILES_Majia)
      .Constant("PRE_CONFIG_Majia", A::PRE_CONFIG_Majia)
      .Constant("appFiles_splitMaJia", A::appFiles_splitMaJia)
      .Constant("key_line_num", A::key_line_num)
      .Constant("EFFECT_COM", A::EFFECT_COM)
      .Constant("SCENE_COM", A::SCENE_COM)
      .Constant("ACTION_COM", A::ACTION_COM)
      .Constant("MANIFEST_NAME", A::MANIFEST_NAME)
      .Constant("BUNDLE_EXTENSION", A::BUNDLE_EXTENSION)
      .Constant("TEXT_EXTENSION", A::TEXT_EXTENSION)
      .Constant("_txt", A::_txt)
      .Constant("JSON_EXTENSION", A::JSON_EXTENSION)
      .Constant("BYTES_EXTENSION", A::BYTES_EXTENSION)
      .Constant("MANIFEST_EXTENSION", A::MANIFEST_EXTENSION)
      .Constant("FLG_GAP", std::string(1, A::FLG_GAP))
      .Constant("FILE_GAP", std::string(1, A::FILE_GAP))
      .Constant("HASH_GAP", std::string(1, A::HASH_GAP))
      .Constant("FILE_INFO_GAP", std::string(1, A::FILE_INFO_GAP))
      .Constant("VERSION_GAP", std::string(1, A::VERSION_GAP))
      .Constant("VERSION_SIZE_GAP", std::string(1, A::VERSION_SIZE_GAP))
      .Constant("changeBundlePathAndNameflag", A::changeBundlePathAndNameflag)
      .Constant("compress_mode_rar", A::compress_mode_rar)
      .Constant("compress_mode_zip", A::compress_mode_zip)
      .Constant("compress_mode_aab", A::compress_mode_aab)
      .Constant("compress_mode_lz4", A::compress_mode_lz4)
      .Constant("compress_mode_LZMA", A::compress_mode_LZMA)
      .Constant("key_line_num_common_cdn", A::key_line_num_common_cdn)
      .Constant("key_line_num_aab", A::key_line_num_aab)
      .Constant("key_line_num_cdn", A::key_line_num_cdn)
      .Constant("newVersionOnly", A::newVersionOnly)
      .Constant("asyncAllBundle", A::asyncAllBundle)
      .Constant("bundlesLua", A::bundlesLua)
      .Constant("bundlesFont", A::bundlesFont)
      .Constant("BASE_VERSION_NUMBER", A::BASE_VERSION_NUMBER)
      .Constant("BOOL_FALSE", A::BOOL_FALSE)
      .Constant("BOOL_TRUE", A::BOOL_TRUE)
      .Constant("ReplaceCAB", A::ReplaceCAB)
      .Constant("ReplaceCAB2", A::ReplaceCAB2)
      .Constant("CABPreFix", A::CABPreFix)
      .Constant("CABPreFix2", A::CABPreFix2);
}

// Two forms are used. Field receives the address of a member, so for a static one such as wordList
// it refers to the live variable, which InitWordList fills later. Property with a lambda receives
// a getter that returns by value: the member is read when the getter is called, not while
// registering, the result is a copy, and no setter comes with it. dataPath, the two
// appSplitFileDir entries, resPackageTempPath and wordListTxt take that form.
void DescribeFields(Builder& type) {
  // Some of these values steer code that runs later. AssetMgr::_LoadFromFile compares paths with
  // localCacheURI to tell a cached copy, which it may delete, from a copy elsewhere. GetOneWord
  // checks wordLength against wordList on each draw; they are two separate entries, and nothing
  // here ties them together. wordListTxt matters only while wordList is empty, because
  // InitWordList does not read the file again once it holds words.
  type.Property("dataPath", [] { return A::dataPath; })
      .Field("localCacheURI", &A::localCacheURI)
      .Field("localStreamURI", &A::localStreamURI)
      .Field("www_localCacheURI", &A::www_localCacheURI)
      .Field("www_localStreamURI", &A::www_localStreamURI)
      .Field("bundleDir", &A::bundleDir)
      .Property("appSplitFileDirWithNoSeparator", [] { return A::appSplitFileDirWithNoSeparator; })
      .Property("appSplitFileDir", [] { return A::appSplitFileDir; })
      .Property("resPackageTempPath", [] { return A::resPackageTempPath; })
      .Field("updateDir", &A::updateDir)
      .Field("RandomBundelPathAndNameStrFile", &A::RandomBundelPathAndNameStrFile)
      .Property("wordListTxt", [] { return A::wordListTxt; })
      .Field("luaCfgPath", &A::luaCfgPath)
      .Field("breakAppUpkName", &A::breakAppUpkName)
      .Field("isLoadedAppBreakKey", &A::isLoadedAppBreakKey)
      .Field("dbFileName", &A::dbFileName)
      .Field("srcDBFileName", &A::srcDBFileName)
      .Field("dbFilePix", &A::dbFilePix)
      .Field("CCBBMapFiel", &A::CCBBMapFiel)
      .Field("ReCabMapFileName", &A::ReCabMapFileName)
      .Field("RandomBundelMapFileName", &A::RandomBundelMapFileName)
      .Field("changeClassNameFileName", &A::changeClassNameFileName)
      .Field("CSHXMapFileName", &A::CSHXMapFileName)
      .Field("htpHXMap", &A::htpHXMap)
      .Field("HXBaseConfig", &A::HXBaseConfig)
      .Field("CCBBMapFiel_Majia", &A::CCBBMapFiel_Majia)
      .Field("ReCabMapFileName_Majia", &A::ReCabMapFileName_Majia)
      .Field("RandomBundelMapFileName_Majia", &A::RandomBundelMapFileName_Majia)
      .Field("htpHXMap_Majia", &A::htpHXMap_Majia)
      .Field("app_game_build_config", &A::app_game_build_config)
      .Field("loadConstRecord", &A::loadConstRecord)
      .Field("sceneCutFileNameAppend", &A::sceneCutFileNameAppend)
      .Field("procedureExtension", &A::procedureExtension)
      .Field("ReCabMapFileFlag", &A::ReCabMapFileFlag)
      .Field("update_upk_compress_mode", &A::update_upk_compress_mode)
      .Field("app_splite_compress_mode", &A::app_splite_compress_mode)
      .Field("is_use_cdn_in_aab", &A::is_use_cdn_in_aab)
      .Field("appSplit", &A::appSplit)
      .Field("usePCAssets", &A::usePCAssets)
      .Field("app_stream_lz4", &A::app_stream_lz4)
      .Field("isNeedAppConfig", &A::isNeedAppConfig)
      .Field("isLoadAppBreakUpk", &A::isLoadAppBreakUpk)
      .Field("isUseNewAPI", &A::isUseNewAPI)
      .Field("isSeparate", &A::isSeparate)
      .Field("SPLIT_NUM", &A::SPLIT_NUM)
      .Field("isChangeBundlePathAndName", &A::isChangeBundlePathAndName)
      .Field("isRandomBundelFilePathAndName", &A::isRandomBundelFilePathAndName)
      .Field("IOS_Assets_ChangeSize", &A::IOS_Assets_ChangeSize)
      .Field("IOS_Assets_ChangeName", &A::IOS_Assets_ChangeName)
      .Field("IOS_Assets_UseXXtea", &A::IOS_Assets_UseXXtea)
      .Field("IOS_Assets_MaJiaBao", &A::IOS_Assets_MaJiaBao)
      .Field("XXTeaKeyStr", &A::XXTeaKeyStr)
      .Field("CCBBKey", &A::CCBBKey)
      .Field("CCBpKey", &A::CCBpKey)
      .Field("CCBpIVKey", &A::CCBpIVKey)
      .Field("preloadFiles", &A::preloadFiles)
      .Field("stayMemery", &A::stayMemery)
      .Field("wordList", &A::wordList)
      .Field("wordLength", &A::wordLength)
      .Field("langType", &A::langType)
      .Property("PHY_LAYER", &A::PHY_LAYER);
}

// Entries take the addresses of functions, and none of those functions is called here. InResoures
// is the one entry with two targets: its bare address would be ambiguous, so Overload picks one
// version by its AssetType parameter and the other by std::string_view, and both go under one
// name. If another listed method gains an overload, its plain address stops being unique and needs
// the same treatment. Default arguments belong to a declaration and not to an address, so a call
// through the address must supply every argument.
void DescribeMethods(Builder& type) {
  // The conditions of the functions still hold when they are reached by name. GetCurrentAppNumer,
  // GetCurrentNumber and GetUpdate read the fields 0, 1 and 2 of a text and fail when it is too
  // short: a text of two fields serves the first two but not GetUpdate. GetOneWord loads the word
  // list on demand, so InitWordList needs no call beforehand. A negative count given to
  // GetRandomWordName or GetVarName asks for a random number of words.
  type.Method("GetAssetDir", &A::GetAssetDir)
      .Method("GetAssetType", &A::GetAssetType)
      .Method("GetAllType", &A::GetAllType)
      .Method("GetPreloadType", &A::GetPreloadType)
      .Method("GetComUI", &A::GetComUI)
      .Method("GetComOutUI", &A::GetComOutUI)
      .Method("isTextAsset", &A::isTextAsset)
      .Method("NeedBundle", &A::NeedBundle)
      .Method("IsPackBundle", &A::IsPackBundle)
      .Method("HasReferBundle", &A::HasReferBundle)
      .Method("InResoures", Overload<AssetType>(&A::InResoures), Overload<std::string_view>(&A::InResoures))
      .Method("CanUnLoadAsset", &A::CanUnLoadAsset)
      .Method("IsAppSources", &A::IsAppSources)
      .Method("IsAppSourcesBigApp", &A::IsAppSourcesBigApp)
      .Method("GetSceneGroup", &A::GetSceneGroup)
      .Method("GetSceneCom", &A::GetSceneCom)
      .Method("GetAppSpliteUpkPath", &A::GetAppSpliteUpkPath)
      .Method("GetAppFiles", &A::GetAppFiles)
      .Method("CheckIsHaveAppFilesBreak", &A::CheckIsHaveAppFilesBreak)
      .Method("CheckIsHaveAppFilesAsync", &A::CheckIsHaveAppFilesAsync)
      .Method("GetAppBreakFiles", &A::GetAppBreakFiles)
      .Method("GetAppAsyncFiles", &A::GetAppAsyncFiles)
      .Method("GetAppBreakFilesList", &A::GetAppBreakFilesList)
      .Method("GetAppAsyncFilesList", &A::GetAppAsyncFilesList)
      .Method("SetComFileList", &A::SetComFileList)
      .Method("GetComFileList", &A::GetComFileList)
      .Method("SetCurrentNumber", &A::SetCurrentNumber)
      .Method("GetCurrentNumber", &A::GetCurrentNumber)
      .Method("GetCurrentAppNumer", &A::GetCurrentAppNumer)
      .Method("SetUpdate", &A::SetUpdate)
      .Method("GetUpdate", &A::GetUpdate)
      .Method("DicToVer", &A::DicToVer)
      .Method("VerToDic", &A::VerToDic)
      .Method("DicToVerShortString", &A::DicToVerShortString)
      .Method("ListShortToString", &A::ListShortToString)
      .Method("InitWordList", &A::InitWordList)
      .Method("GetOneWord", &A::GetOneWord)
      .Method("GetRandomWordName", &A::GetRandomWordName)
      .Method("GetClassName", &A::GetClassName)
      .Method("GetMethodName", &A::GetMethodName)
      .Method("GetFileFoldName", &A::GetFileFoldName)
      .Method("GetVarName", &A::GetVarName);
}

}  // namespace

// Registers the enum first, then the class whose methods use it, such as the AssetType overload of
// InResoures. This is the one function here outside the anonymous namespace, and so the one that
// other files can call. The using enum declaration is local to it, which lets short enumerators
// such as common, font and scene be written bare below without entering the rest of the namespace.
void DescribeAssetConst(reflect::Registry& types) {
  using enum AssetType;
  // Pairs join a registered name with its enumerator. The list is written out by hand, so an
  // enumerator added to AssetType stays out of it until it gets a pair here. def is also the value
  // to which AssetMgr::AssetInfo::Clear resets an entry.
  types.Enum<AssetType>("AssetType", {{"def", def},
                                      {"lua", lua},
                                      {"cfg", cfg},
                                      {"luaPre", luaPre},
                                      {"font", font},
                                      {"shader", shader},
                                      {"appSources", appSources},
                                      {"comAtla", comAtla},
                                      {"comTexture", comTexture},
                                      {"common", common},
                                      {"uiModule", uiModule},
                                      {"scene", scene},
                                      {"mirv", mirv},
                                      {"effect", effect},
                                      {"equ", equ},
                                      {"role", role},
                                      {"texture", texture},
                                      {"sound", sound},
                                      {"terrain", terrain},
                                      {"anim", anim},
                                      {"video", video}});

  // The helpers take the builder by non-const reference, so it has to be a named variable, as a
  // temporary would not bind. Sharing this one builder is what puts constants, fields and methods
  // into the same class description.
  Builder type = types.Class<AssetConst>("AssetConst");
  DescribeConstants(type);
  DescribeFields(type);
  DescribeMethods(type);
}

}  // namespace kelt
