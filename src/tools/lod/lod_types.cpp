/*
 * Registers the plain structs of the reduction profile and of the folder configuration with the
 * reflection registry, under names that start with `InstaLODTools.`. DescribeLodData is the way in
 * and runs three helpers, which share nothing but the registry passed to them. They go from the
 * innermost struct outwards, so a struct held by another is described before its holder. Each type
 * is marked internal, and LuaReferenceText leaves such types out.
 */
#include "platform/reflect/registry.h"
#include "tools/lod/folder_config_data.h"
#include "tools/lod/profile_data.h"
#include "tools/tools_types.h"

namespace kelt {
namespace {

using namespace InstaLODTools;

// The names are string literals beside member pointers. The compiler checks the pointers but not
// the spelling, so renaming a member in C++ leaves its registered name as it was until the string
// is changed too.
void DescribeEntrySettings(reflect::Registry& types) {
  using Settings = ProfileMeshOperationEntrySettings;
  types.Class<ProfileSkeletonOptimize>("InstaLODTools.ProfileSkeletonOptimize")
      .Internal()
      .Stored("LeafBoneWeldDistance", &ProfileSkeletonOptimize::LeafBoneWeldDistance)
      .Stored("MaximumBoneDepth", &ProfileSkeletonOptimize::MaximumBoneDepth)
      .Stored("MaximumBoneInfluencesPerVertex", &ProfileSkeletonOptimize::MaximumBoneInfluencesPerVertex)
      .Stored("MinimumBoneInfluenceThreshold", &ProfileSkeletonOptimize::MinimumBoneInfluenceThreshold)
      .Stored("IgnoreJointRegEx", &ProfileSkeletonOptimize::IgnoreJointRegEx);
  // All 26 members of the struct are listed, in the order of their declaration. The last,
  // SkeletonOptimize, is itself a struct, the one described just above.
  types.Class<Settings>("InstaLODTools.ProfileMeshOperationEntrySettings")
      .Internal()
      .Stored("AlgorithmStrategy", &Settings::AlgorithmStrategy)
      .Stored("PercentTriangles", &Settings::PercentTriangles)
      .Stored("AbsoluteTriangles", &Settings::AbsoluteTriangles)
      .Stored("ScreenSizeInPixels", &Settings::ScreenSizeInPixels)
      .Stored("MaxDeviation", &Settings::MaxDeviation)
      .Stored("OverrideSmoothingGroups", &Settings::OverrideSmoothingGroups)
      .Stored("WeldingThreshold", &Settings::WeldingThreshold)
      .Stored("WeldingProtectDistinctUVShells", &Settings::WeldingProtectDistinctUVShells)
      .Stored("WeldingNormalAngleThreshold", &Settings::WeldingNormalAngleThreshold)
      .Stored("HealTJunctionThreshold", &Settings::HealTJunctionThreshold)
      .Stored("OptimizerVertexWeights", &Settings::OptimizerVertexWeights)
      .Stored("OptimalPlacement", &Settings::OptimalPlacement)
      .Stored("RecalculateNormals", &Settings::RecalculateNormals)
      .Stored("HardAngleThreshold", &Settings::HardAngleThreshold)
      .Stored("WeightedNormals", &Settings::WeightedNormals)
      .Stored("NormalHealingMode", &Settings::NormalHealingMode)
      .Stored("LockBoundaries", &Settings::LockBoundaries)
      .Stored("LockSplits", &Settings::LockSplits)
      .Stored("ProtectSplits", &Settings::ProtectSplits)
      .Stored("ProtectBoundaries", &Settings::ProtectBoundaries)
      .Stored("BoundaryImportance", &Settings::BoundaryImportance)
      .Stored("TextureImportance", &Settings::TextureImportance)
      .Stored("ShadingImportance", &Settings::ShadingImportance)
      .Stored("SilhouetteImportance", &Settings::SilhouetteImportance)
      .Stored("SkinningImportance", &Settings::SkinningImportance)
      .Stored("SkeletonOptimize", &Settings::SkeletonOptimize);
}

// Follows the nesting upwards: an entry holds the settings from DescribeEntrySettings, a mesh
// operation holds a list of entries, and the profile holds one mesh operation and one set of
// export flags.
void DescribeProfile(reflect::Registry& types) {
  types.Class<ProfileExport>("InstaLODTools.ProfileExport")
      .Internal()
      .Stored("FBXEmbedMedia", &ProfileExport::FBXEmbedMedia)
      .Stored("FBXGroupByMeshOperationEntry", &ProfileExport::FBXGroupByMeshOperationEntry)
      .Stored("FBXGroupApplyLODGroupAttribute", &ProfileExport::FBXGroupApplyLODGroupAttribute)
      .Stored("FBXGroupCreateInRoot", &ProfileExport::FBXGroupCreateInRoot)
      .Stored("FBXExportUVs", &ProfileExport::FBXExportUVs)
      .Stored("FBXExportNormals", &ProfileExport::FBXExportNormals)
      .Stored("FBXExportBinormalsAndTangents", &ProfileExport::FBXExportBinormalsAndTangents)
      .Stored("FBXExportSmoothingGroups", &ProfileExport::FBXExportSmoothingGroups)
      .Stored("FBXExportColors", &ProfileExport::FBXExportColors)
      .Stored("FBXExportEmptyMeshes", &ProfileExport::FBXExportEmptyMeshes)
      .Stored("FBXExportEmptyNodes", &ProfileExport::FBXExportEmptyNodes);
  // Type, like the profile's Operation, is a std::string, so neither the struct nor this
  // description limits what it may hold.
  types.Class<ProfileMeshOperationEntry>("InstaLODTools.ProfileMeshOperationEntry")
      .Internal()
      .Stored("Name", &ProfileMeshOperationEntry::Name)
      .Stored("Type", &ProfileMeshOperationEntry::Type)
      .Stored("MeshNameFilterRegEx", &ProfileMeshOperationEntry::MeshNameFilterRegEx)
      .Stored("ForceOptimization", &ProfileMeshOperationEntry::ForceOptimization)
      .Stored("OptimizerWeightsColorSetNameRegEx", &ProfileMeshOperationEntry::OptimizerWeightsColorSetNameRegEx)
      .Stored("OptimizerWeightsColorIndex", &ProfileMeshOperationEntry::OptimizerWeightsColorIndex)
      .Stored("OptimizerWeightsSelectionSetNameRegEx",
              &ProfileMeshOperationEntry::OptimizerWeightsSelectionSetNameRegEx)
      .Stored("Settings", &ProfileMeshOperationEntry::Settings);
  // Entries is a vector of the struct described just before, so one operation can carry none, one
  // or several.
  types.Class<ProfileMeshOperation>("InstaLODTools.ProfileMeshOperation")
      .Internal()
      .Stored("GlobalScope", &ProfileMeshOperation::GlobalScope)
      .Stored("UsePreviousOutputAsInput", &ProfileMeshOperation::UsePreviousOutputAsInput)
      .Stored("PreserveInputMesh", &ProfileMeshOperation::PreserveInputMesh)
      .Stored("Entries", &ProfileMeshOperation::Entries);
  // The root of the profile, from which the other five structs are reached. A bone depth, for
  // example, lies at MeshOperation, Entries, Settings, SkeletonOptimize, MaximumBoneDepth.
  types.Class<ProfileData>("InstaLODTools.ProfileData")
      .Internal()
      .Stored("Version", &ProfileData::Version)
      .Stored("Name", &ProfileData::Name)
      .Stored("Description", &ProfileData::Description)
      .Stored("Export", &ProfileData::Export)
      .Stored("Operation", &ProfileData::Operation)
      .Stored("CombineInputMeshes", &ProfileData::CombineInputMeshes)
      .Stored("SmoothingGroupImport", &ProfileData::SmoothingGroupImport)
      .Stored("MeshOperation", &ProfileData::MeshOperation);
}

// Neither struct here holds a profile struct or is held by one, so this helper stands apart from
// the other two.
void DescribeFolderConfig(reflect::Registry& types) {
  types.Class<FolderReMeshConfigData>("InstaLODTools.FolderReMeshConfigData")
      .Internal()
      .Stored("FolderPath", &FolderReMeshConfigData::FolderPath)
      .Stored("MaxTriangles", &FolderReMeshConfigData::MaxTriangles)
      .Stored("IgnoreFBXFiles", &FolderReMeshConfigData::IgnoreFBXFiles);
  // The root of the configuration. Its one member is the list of the per-folder records described
  // above.
  types.Class<FolderConfigData>("InstaLODTools.FolderConfigData")
      .Internal()
      .Stored("FolderReMeshConfigs", &FolderConfigData::FolderReMeshConfigs);
}

}  // namespace

void DescribeLodData(reflect::Registry& types) {
  DescribeEntrySettings(types);
  // The entry type described in this call holds the settings struct from the call before, which
  // keeps the order from the inside out.
  DescribeProfile(types);
  DescribeFolderConfig(types);
}

}  // namespace kelt
