#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/reflect/ref.h"

namespace kelt {
class Mesh;
class SceneObject;
}  // namespace kelt

/// The data of an editor pipeline that has an outside tool reduce the detail of models. Kelt runs no part of it. A
/// "Mirv" is a template.
namespace kelt::InstaLODTools {

enum class ReMeshType { Percentage = 0, AbsoluteCount = 1 };
enum class OperationType { Mirv = 0, Folder = 1 };
enum class FolderType { None = 0, Roles = 1, Equip = 2, Scenes = 3, Effect = 4 };

/// What was chosen for a run.
struct OperationData {
  InstaLODTools::OperationType OperationType{};
  std::vector<Ref<SceneObject>> SelectedMirv;
  std::vector<std::string> SelectedFolders;
};

struct MeshData {
  Ref<kelt::Mesh> Mesh;
  std::string HierarchyPath;
};

struct SourceWithTargetPath {
  std::string SourcePath;
  std::string TargetPath;
  std::string MeshPathDirectory;
  std::vector<std::string> ChangedMeshNames;
  /// The command line that is run for this source.
  std::string Command;
  bool IsCreatedMesh = false;
};

struct SourceWithTargetMeshMirvData {
  std::string OutPutMeshPath;
  std::map<std::string, std::vector<std::string>> MeshPathInHierarchy;
};

struct MeshMirvData {
  std::string MirvPath;
  std::string HierarchyPath;
};

struct MirvChangedData {
  Ref<SceneObject> Mirv;
  bool isChanged = false;
  Ref<SceneObject> OriginMirv;
};

}  // namespace kelt::InstaLODTools
