#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "assets/asset_type.h"
#include "platform/base/ordered_map.h"

namespace kelt {

enum class Language;

/// The vocabulary of assets and updates: folders, file names, switches, keys and the text forms of lists. Scripts can
/// read every field and write those that are not constant.
class AssetConst {
 public:
  using Texts = std::vector<std::string>;
  using TextMap = OrderedMap<std::string, std::string>;

  /// Derives the paths below from the application's folders. Runs once the application is configured.
  static void InitPaths();

  static inline std::string dataPath;
  /// The download cache and the read-only package folder. Both end in "/".
  static inline std::string localCacheURI;
  static inline std::string localStreamURI;
  /// The same two, as addresses for web requests.
  static inline std::string www_localCacheURI;
  static inline std::string www_localStreamURI;
  // On the build machine.
  static inline std::string bundleDir;
  static inline std::string appSplitFileDirWithNoSeparator;
  static inline std::string appSplitFileDir;
  static inline std::string resPackageTempPath;
  static inline std::string updateDir;
  static inline std::string RandomBundelPathAndNameStrFile;
  static inline std::string wordListTxt;

  /// The mask of the layer "Phy", which holds the ground.
  static int PHY_LAYER();

  // Folders.
  static constexpr const char* AbsolutePathPrefix = "jar:file://";
  static constexpr const char* ABSOLUTE_LOCAL_FILE = "file://";
  static constexpr const char* BUNDLEED = "/Bundle";
  static constexpr const char* PLATFROM_DIR = "/and/";
  static constexpr const char* RES_DIR = "/res/";
  static constexpr const char* assetsBundle_Dir = "aysncres/";
  static constexpr const char* UIDir = "gui";
  static constexpr const char* FNOT_PATH = "font/font";
  static constexpr const char* APP_SPLITE_FILE = "Assets/appFiles";
  static constexpr const char* app_file_dir = "app_file_dir";
  static inline std::string luaCfgPath = "/LuaCfg/";

  // Version and update files.
  static constexpr const char* VERSION_FILES = "version";
  static constexpr const char* PRE_CONFIG = "preConfig";
  static constexpr const char* PRE_CONFIGVERLOAD = "preCfgVer";
  static constexpr const char* UPDATE_VERSION = "versionData";
  static constexpr const char* PRELOAD_FILES = "preloadFiles";
  static constexpr const char* PRELOAD_ASSETS = "preloadAssets";
  static constexpr const char* CRC_FILES = "crcVersionFile";
  static constexpr const char* RESPACKGE_CRC_FILE = "resPackageCrcFiles";
  static constexpr const char* APPBREAKUPK_CRC_FILE = "appBreakUpkCrcFiles";
  static constexpr const char* SPILT_LEVEL_RESOURCE = "splitLevResource.txt";
  static constexpr const char* LAST_NEED_UPDATE_FILE = "lastNeedUpdateFile";
  static constexpr const char* UPDATE_UPK = "update.upk";
  static constexpr const char* FILES_VER = "filesVer";
  static constexpr const char* resPackageName = "resPackage";

  // Cached addresses.
  static constexpr const char* file_name_versionFileURL = "versionFileURL.txt";
  static constexpr const char* file_name_sourcesUpdateURL = "sourcesUpdateURL.txt";
  static constexpr const char* file_name_hostURL = "hostURL.txt";
  static constexpr const char* file_name_initRegistCache = "initRegistCache.txt";
  static constexpr const char* file_name_levelasset = "levelAssert.json";
  static constexpr const char* APP_URL_CONFIG = "appUrlConfig.txt";

  // Package listings.
  static constexpr const char* APP_STREAM_FILES = "streamingFiles";
  static constexpr const char* APP_STREAM_FILES_MAPPING = "fileMapping";
  static constexpr const char* APP_STREAM_FILES_DEMAPPING = "fileDeMapping";
  static constexpr const char* APP_BUNDLE_INFOS = "bundleInfos";
  static constexpr const char* APP_BUILDTIME = "buildTime";

  // The split package and the database.
  static constexpr const char* appFiles_split = "appFiles.split";
  static constexpr const char* appFiles_split_aab = "appFiles.split_aab";
  static constexpr const char* APP_SPLITE_FILE_EXT = ".split";
  static constexpr const char* APP_SPLITE_AAB_FILE_EXT = ".split_aab";
  static inline std::string breakAppUpkName = "appSpliteUpk_Break";
  static inline std::string isLoadedAppBreakKey = "isLoadedAppBreak";
  static inline std::string dbFileName = "vorn";
  static inline std::string srcDBFileName = "vorn_package";
  static inline std::string dbFilePix = ".db";

  // The maps of protected and renamed builds.
  static inline std::string CCBBMapFiel = "CCBBMapFiel";
  static inline std::string ReCabMapFileName = "ReCab";
  static inline std::string RandomBundelMapFileName = "rbmf_data";
  static inline std::string changeClassNameFileName = "ccn_data";
  static inline std::string CSHXMapFileName = "CSHXMapFile";
  static inline std::string htpHXMap = "htpHXMap";
  static inline std::string HXBaseConfig = "HXBaseConfig";

  // What re-skinned builds call those files.
  static constexpr const char* VERSION_FILES_Majia = "vvggfsd";
  static constexpr const char* PRELOAD_FILES_MaJia = "klfggdFiles";
  static constexpr const char* APP_STREAM_FILES_DEMAPPING_Majia = "XfiSleFFFWSMapping";
  static constexpr const char* APP_STREAM_FILES_Majia = "fsststtreamingFiles";
  static constexpr const char* PRE_CONFIG_Majia = "pFFXzT";
  static constexpr const char* appFiles_splitMaJia = "appFiles_splitMaJia.split";
  static inline std::string CCBBMapFiel_Majia = "CCBBMapFiel_MaJia";
  static inline std::string ReCabMapFileName_Majia = "ddddRadranfff";
  static inline std::string RandomBundelMapFileName_Majia = "rddbmfkjg";
  static inline std::string htpHXMap_Majia = "htpHXMap_Majia";

  // Other names.
  static inline std::string app_game_build_config = "app_game_build_config";
  static inline std::string loadConstRecord = "loadConstRecord";
  static inline std::string sceneCutFileNameAppend = "_data";
  static constexpr const char* key_line_num = "key_line_num";
  static constexpr const char* EFFECT_COM = "effectCom";
  static constexpr const char* SCENE_COM = "sceneCom";
  static constexpr const char* ACTION_COM = "action";
  static constexpr const char* MANIFEST_NAME = "StreamingAssets";

  // Extensions.
  static constexpr const char* BUNDLE_EXTENSION = ".pakx";
  static constexpr const char* TEXT_EXTENSION = ".txt";
  static constexpr const char* _txt = ".txt";
  static constexpr const char* JSON_EXTENSION = ".json";
  static constexpr const char* BYTES_EXTENSION = ".bytes";
  static constexpr const char* MANIFEST_EXTENSION = ".manifest";
  static inline std::string procedureExtension = ".apk";

  // Separators.
  static constexpr char FLG_GAP = ';';
  static constexpr char FILE_GAP = ',';
  static constexpr char HASH_GAP = '_';
  static constexpr char FILE_INFO_GAP = ':';
  static constexpr char VERSION_GAP = ',';
  static constexpr char VERSION_SIZE_GAP = '=';
  static constexpr const char* changeBundlePathAndNameflag = "-";
  static inline std::string ReCabMapFileFlag = "_B_";

  // Compression modes.
  static constexpr const char* compress_mode_rar = "rar";
  static constexpr const char* compress_mode_zip = "zip";
  static constexpr const char* compress_mode_aab = "aab";
  static constexpr const char* compress_mode_lz4 = "lz4";
  static constexpr const char* compress_mode_LZMA = "LZMA";
  static inline std::string update_upk_compress_mode = compress_mode_lz4;
  static inline std::string app_splite_compress_mode = compress_mode_lz4;

  // Download lines.
  static constexpr int key_line_num_common_cdn = 0;
  static constexpr int key_line_num_aab = 1;
  static constexpr int key_line_num_cdn = 2;
  static inline bool is_use_cdn_in_aab = false;

  // Switches and numbers.
  static constexpr bool newVersionOnly = true;
  static constexpr bool asyncAllBundle = false;
  static constexpr bool bundlesLua = true;
  static constexpr bool bundlesFont = false;
  static constexpr int BASE_VERSION_NUMBER = 1;
  static constexpr int BOOL_FALSE = 0;
  static constexpr int BOOL_TRUE = 1;
  static inline bool appSplit = true;
  static inline bool usePCAssets = false;
  static inline bool app_stream_lz4 = true;
  static inline bool isNeedAppConfig = false;
  static inline bool isLoadAppBreakUpk = false;
  static inline bool isUseNewAPI = false;
  static inline bool isSeparate = false;
  static inline int SPLIT_NUM = 2;
  static Language langType;
  /// For scripts only: loading goes by the two switches of `GameConfig`.
  static inline bool isChangeBundlePathAndName = false;
  static inline bool isRandomBundelFilePathAndName = false;

  /// A padding header, changed stored names, enciphering and a re-skinned build: on every platform, despite the names.
  static inline bool IOS_Assets_ChangeSize = false;
  static inline bool IOS_Assets_ChangeName = false;
  static inline bool IOS_Assets_UseXXtea = false;
  static inline bool IOS_Assets_MaJiaBao = false;

  /// The XOR key, copied from the configuration.
  static inline std::string XXTeaKeyStr;
  /// Settings of 32 characters: the AES key of bundles and texts, that of the IV map, and the source of the map's IV.
  static inline std::string CCBBKey;
  static inline std::string CCBpKey;
  static inline std::string CCBpIVKey;

  /// The two markers of a bundle's archive name, and the texts that protected builds write over them.
  static const std::string_view CABPreFix;
  static const std::string_view CABPreFix2;
  static constexpr const char* ReplaceCAB = "QXWRTLMN-HGFDSZVCJ-";
  static constexpr const char* ReplaceCAB2 = "WTRNQXLZ-";

  /// Paths that are always packaged with the application, and paths to keep in memory.
  static inline Texts preloadFiles;
  static inline Texts stayMemery;

  /// Ends in "/". Throws for `def`, which has no folder.
  static std::string GetAssetDir(AssetType type);
  /// Case counts: pass a lower-cased path.
  static AssetType GetAssetType(std::string_view path);
  static std::vector<AssetType> GetAllType();
  static const std::vector<AssetType>& GetPreloadType();
  static std::vector<AssetType> GetComUI();
  static std::vector<AssetType> GetComOutUI();
  static bool isTextAsset(AssetType type);
  static bool NeedBundle(AssetType type);
  static bool IsPackBundle(AssetType type);
  static bool HasReferBundle(AssetType type);
  static bool InResoures(AssetType type);
  static bool InResoures(std::string_view path);
  static bool CanUnLoadAsset(std::string_view path);
  static bool IsAppSources(std::string_view path);
  static bool IsAppSourcesBigApp(std::string_view path);

  static std::string GetSceneGroup(std::string_view sceneName);
  static std::string GetSceneCom(const std::string& group);
  static std::string GetAppSpliteUpkPath(int appVersion);

  // The split lists are the lines of "Assets/<name>.txt", which only the editor has.
  static std::optional<Texts> GetAppFiles(const std::string& name);
  static bool CheckIsHaveAppFilesBreak(const std::string& name);
  static bool CheckIsHaveAppFilesAsync(const std::string& name);
  static std::optional<Texts> GetAppBreakFiles(const std::string& name);
  static std::optional<Texts> GetAppAsyncFiles(const std::string& name);
  static Texts GetAppBreakFilesList(const std::string& name);
  static Texts GetAppAsyncFilesList(const std::string& name);

  // The lists of the version files: "app;current;a,b". A reader throws when the text lacks its field.
  static std::string SetComFileList(const Texts& list);
  /// A text shorter than two characters has no items.
  static Texts GetComFileList(std::string_view text);
  static std::string SetCurrentNumber(int number);
  static std::string GetCurrentNumber(std::string_view text);
  static std::string GetCurrentAppNumer(std::string_view text);
  static std::string SetUpdate(const Texts& list);
  static Texts GetUpdate(std::string_view text);

  /// "a:1,b:2".
  static std::string DicToVer(const TextMap& map);
  /// Logs and skips an entry without ":" and one whose key came before.
  static TextMap VerToDic(std::string_view text);
  static std::string DicToVerShortString(const OrderedMap<int16_t, std::string>& map);
  static std::string ListShortToString(const std::vector<int16_t>& list);

  // Random names for the build tools, from the lines of `wordListTxt`. They throw when it has fewer than two.
  static inline Texts wordList;
  static inline int wordLength = 0;
  static void InitWordList();
  static std::string GetOneWord(bool isToTitleCase);
  /// `num` words in title case, or 2 to 4 when it is negative; no word is added once the name is past 30 characters.
  static std::string GetRandomWordName(int num);
  static std::string GetClassName(int num) { return GetRandomWordName(num); }
  static std::string GetMethodName(int num) { return GetRandomWordName(num); }
  static std::string GetFileFoldName(int num) { return GetRandomWordName(num); }
  /// The same behind one word in lower case.
  static std::string GetVarName(int num);
};

}  // namespace kelt
