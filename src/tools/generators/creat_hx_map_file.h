#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/json.h"
#include "platform/base/ordered_map.h"
#include "platform/reflect/fwd.h"

namespace kelt {

/// The substitution codec of the server's mode check, and the generators that prepare a build. See docs/tools.md.
///
/// The generators work on the project whose Assets folder is `AssetConst::dataPath`, and keep their files in its
/// configuration folder (`IOSBundleToXXTea::GetHXConfigFilePath`). One that meets a file error logs it, goes on, and
/// answers false.
class CreatHXMapFile {
 public:
  using Texts = std::vector<std::string>;

  // The codec. Its pairs come from a packaged file; without one, texts pass unchanged.

  static std::string GetReplaceStr(std::string_view txt);
  static std::string GetDecReplaceStr(std::string_view txt);

  /// Stands between the two sides of a pair.
  static constexpr const char* hxHtpFlag = "||=_=||";
  /// The file's pairs. While this is empty, every use reads the file again.
  static inline Texts htpHXMap;

  // The small generators.

  /// Writes new pairs for the codec, to `ReplaceStrMapPath()`.
  static bool CreateReplaceStrMap();
  static std::string ReplaceStrMapPath();
  /// Puts new keys into `AssetConst::CCBBKey`, `CCBpKey` and `CCBpIVKey`, and nowhere else.
  static void CreateAesKey();
  /// Moves those of `resourcesToCancheFiles` that Assets/Resources holds into the download cache.
  static bool MoveResourcesToChacheFiles();
  static Texts resourcesToCancheFiles();

  // The rename map: new names for described classes and their members.

  /// Writes the map of the sources at these paths, which are files or folders such as "Assets/Scripts". A name that the
  /// last map planned keeps its plan. Throws, and leaves the last map, without a word list or when the map or the keep
  /// list is damaged. `savePath` is not used.
  static bool ReadFileCreateHXMapFile(std::string_view savePath, const Texts& filePathList);
  /// Marks the fields of the map's components with their present names, so that stored data finds them once they are
  /// renamed. The arguments are not used.
  static bool AddFlagToMonoPubluicVal(std::string_view savePath = {}, const Texts& filePathList = {});

  // Lookups. A class goes by its old or its new name, with or without a namespace. What the map lacks stays as it is.

  static std::string GetHXClassName(const std::string& cName);
  static std::string GetBeforeClassHXName(const std::string& hxName);
  static std::string GetHXName(std::string_view className, const std::string& name);
  static std::string GetBeforeHXName(std::string_view className, const std::string& hxName);
  static bool CheckIsHXClass(std::string_view className);
  /// The new full name of the last class in whose old or new full name `name` occurs. `classContent` is not used.
  static std::string GetHXContent(const std::string& name, std::string_view classContent = {});
  /// From old full names to new ones.
  static OrderedMap<std::string, std::string> GetChangeCl();
  /// Without the namespace.
  static std::string ReplaceNameSpace(std::string_view className);
  /// Reads the map again. Throws for a damaged one.
  static void InitMapFile();

  /// The extension of the sources in a folder.
  static inline std::string m_filePix = ".cs";
  /// Between an old and a new name; the second stands in a class's "Path" list.
  static constexpr const char* splitFlag = "|U_U|U_U|";
  static constexpr const char* splitPathFlag = "|";
  /// The lists of a class in the map.
  static constexpr const char* PropertyKey = "Property";
  static constexpr const char* MethodKey = "Method";
  static constexpr const char* VariableKey = "Variable";
  static constexpr const char* PathKey = "Path";
  /// The keep list.
  static constexpr const char* CSHXMapFileNotChangeCfgName = "CSHXMapFileNotChangeCfg.json";

 private:
  using Names = std::map<std::string, std::string>;
  using NamesByClass = std::map<std::string, Names>;

  /// An empty object for a missing or empty file. Throws for one that is no JSON object.
  static Json ReadConfig(const std::string& fileName);
  static bool WriteConfig(const std::string& fileName, const Json& content);
  /// From a path that starts at the Assets folder, with "/".
  static std::string SourcePath(std::string_view path);

  static void LoadLookups();
  static void IndexClass(const Json& lists);
  static std::string MemberName(const NamesByClass& byOldClass, const NamesByClass& byNewClass,
                                std::string_view className, const std::string& name);

  static void CarryOver(std::string_view path);
  static void CollectSources(const std::string& path);
  static void PlanClass(const reflect::Class& type, const std::string& path);
  static std::string GetNewName(const std::string& name);

  /// One plan for each name, whichever classes use it.
  static inline Names dicChangeName;
  /// The map as it was read, the one being built, and the keep list.
  static inline Json m_GTAllClassDic;
  static inline Json m_allClassDic;
  static inline Json notChangevalueDic;
  /// The paths given, and the sources found there.
  static inline Texts m_CheckFileList;
  static inline Texts m_CheckFileNameList;

  // In these names "o" and "ori" stand for old, and "c" for changed.
  static inline Names oriNameTcNameDic;
  static inline Names cNameToriNameDic;
  static inline NamesByClass oNameOTCMethodAndValDic;
  static inline NamesByClass cNameOTCMethodAndValDic;
  static inline NamesByClass oNameCTOMethodAndValDic;
  static inline NamesByClass cNameCTOMethodAndValDic;
  /// By old name, for all that.
  static inline Names cNameToPathDic;
};

}  // namespace kelt
