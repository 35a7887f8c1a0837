#pragma once

#include <string>
#include <vector>

namespace kelt::InstaLODTools {

struct FolderReMeshConfigData {
  std::string FolderPath;
  int MaxTriangles = 0;
  std::vector<std::string> IgnoreFBXFiles;
};

/// The file at `InstaLODToolsConst::FolderConfigJsonFilePath`, for `reflect::ReadJson`.
struct FolderConfigData {
  std::vector<FolderReMeshConfigData> FolderReMeshConfigs;
};

}  // namespace kelt::InstaLODTools
