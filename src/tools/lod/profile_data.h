/*
 * Nested plain structs that hold one profile by value, so copying a ProfileData copies the whole
 * tree. They check nothing themselves: flags start false, numbers at 0 and strings empty. A member
 * added here stays unknown to the registry until lod_types.cpp describes it.
 */
#pragma once

#include <string>
#include <vector>

namespace kelt::InstaLODTools {

struct ProfileExport {
  bool FBXEmbedMedia = false;
  bool FBXGroupByMeshOperationEntry = false;
  bool FBXGroupApplyLODGroupAttribute = false;
  bool FBXGroupCreateInRoot = false;
  bool FBXExportUVs = false;
  bool FBXExportNormals = false;
  bool FBXExportBinormalsAndTangents = false;
  bool FBXExportSmoothingGroups = false;
  bool FBXExportColors = false;
  bool FBXExportEmptyMeshes = false;
  bool FBXExportEmptyNodes = false;
};

struct ProfileSkeletonOptimize {
  float LeafBoneWeldDistance = 0;
  int MaximumBoneDepth = 0;
  int MaximumBoneInfluencesPerVertex = 0;
  float MinimumBoneInfluenceThreshold = 0;
  std::string IgnoreJointRegEx;
};

struct ProfileMeshOperationEntrySettings {
  std::string AlgorithmStrategy;
  float PercentTriangles = 0;
  // A whole number, while PercentTriangles is a float. Both start at 0, and nothing here keeps
  // them from being set together.
  int AbsoluteTriangles = 0;
  int ScreenSizeInPixels = 0;
  float MaxDeviation = 0;
  bool OverrideSmoothingGroups = false;
  float WeldingThreshold = 0;
  bool WeldingProtectDistinctUVShells = false;
  float WeldingNormalAngleThreshold = 0;
  float HealTJunctionThreshold = 0;
  bool OptimizerVertexWeights = false;
  bool OptimalPlacement = false;
  bool RecalculateNormals = false;
  float HardAngleThreshold = 0;
  bool WeightedNormals = false;
  std::string NormalHealingMode;
  bool LockBoundaries = false;
  bool LockSplits = false;
  bool ProtectSplits = false;
  bool ProtectBoundaries = false;
  // The five importances are text, not numbers like the thresholds above, and start empty.
  std::string BoundaryImportance;
  std::string TextureImportance;
  std::string ShadingImportance;
  std::string SilhouetteImportance;
  std::string SkinningImportance;
  // Held by value, so settings carry a skeleton part even when nothing in it was set.
  ProfileSkeletonOptimize SkeletonOptimize;
};

struct ProfileMeshOperationEntry {
  std::string Name;
  std::string Type;
  std::string MeshNameFilterRegEx;
  bool ForceOptimization = false;
  std::string OptimizerWeightsColorSetNameRegEx;
  int OptimizerWeightsColorIndex = 0;
  std::string OptimizerWeightsSelectionSetNameRegEx;
  ProfileMeshOperationEntrySettings Settings;
};

struct ProfileMeshOperation {
  bool GlobalScope = false;
  bool UsePreviousOutputAsInput = false;
  bool PreserveInputMesh = false;
  // Empty at first, so a fresh ProfileData has export flags but no settings until an entry is
  // added.
  std::vector<ProfileMeshOperationEntry> Entries;
};

/// What the outside tool is to do to a model. `reflect::WriteJson` gives the profile file.
struct ProfileData {
  std::string Version;
  std::string Name;
  std::string Description;
  ProfileExport Export;
  std::string Operation;
  bool CombineInputMeshes = false;
  std::string SmoothingGroupImport;
  ProfileMeshOperation MeshOperation;
};

}  // namespace kelt::InstaLODTools
