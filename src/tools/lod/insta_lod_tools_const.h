#pragma once

#include <map>
#include <string>

#include "tools/lod/pipeline_records.h"

namespace kelt::InstaLODTools {

/// The pipeline's names and paths. The formats are for `text::Format`.
struct InstaLODToolsConst {
  static constexpr const char* JsonFileName = "Optimize_VORN";
  static constexpr const char* ProfileName = "OptimizeVORN";
  static constexpr const char* FolderConfigJsonFilePath =
      R"(\Addons\InstaLODTools\Config\InstaLODToolsFolderConfig.json)";
  static constexpr const char* JsonPathFormat = R"({0}\tool\InstaLODPipeline\Profiles\{1}.json)";
  static constexpr const char* OutPutFilePathFormat = R"({0}\{1}_LOD1.fbx)";
  static constexpr const char* OutPutMeshPathDirectoryFormat = R"({0}\Mesh\)";
  static constexpr const char* OutPutMeshNameFormat = "{0}.asset";

  /// A command line is these three, in this order.
  static constexpr const char* CdCmdFormat = R"(cd {0}\tool\InstaLODPipeline && )";
  static constexpr const char* ProfileCmdFormat = R"(InstaLODCmd -profile Profiles\{0}.json )";
  static constexpr const char* FileCmdFormat = "-file {0} {1} {2} ";

  /// Where the source models lie, and where their templates do.
  static inline const std::map<FolderType, std::string> FBXFolderPathDic = {
      {FolderType::Roles, "Assets/Roles"},
      {FolderType::Equip, "Assets/Equip"},
      {FolderType::Scenes, "Assets/Scenes"},
      {FolderType::Effect, "Assets/Effect"},
  };
  static inline const std::map<FolderType, std::string> MirvFolderPathDic = {
      {FolderType::Roles, "Assets/Res/Roles"},
      {FolderType::Equip, "Assets/Res/Equip"},
      {FolderType::Scenes, "Assets/Scenes"},
      {FolderType::Effect, "Assets/Res/Effect"},
  };
};

}  // namespace kelt::InstaLODTools
