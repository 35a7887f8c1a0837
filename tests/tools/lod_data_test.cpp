/*
 * Checks the data exchanged with an outside mesh tool: a profile written as JSON, a folder
 * configuration read from JSON, and three format strings joined into one command line. Both JSON
 * directions go through reflect, which pairs struct members with keys of the same name. The tests
 * compare values in memory and start no tool.
 */
#include "platform/base/text.h"
#include "platform/reflect/stored_fields.h"
#include "support/client_test.h"
#include "tools/lod/folder_config_data.h"
#include "tools/lod/insta_lod_tools_const.h"
#include "tools/lod/profile_data.h"

namespace kelt::test {
namespace {

using namespace InstaLODTools;
using LodData = ClientTest;

// The expected text is parsed and dumped again, so its line breaks and spacing do not count.
// Members left at their defaults must still be written, as empty strings, false or zero, so a
// member added to these structs needs its key here too.
TEST_F(LodData, AProfileHasTheFormThatTheOutsideToolReads) {
  ProfileData profile{.Name = InstaLODToolsConst::ProfileName};
  // One appended entry brings the nested Settings and SkeletonOptimize objects into the output.
  // Its 0.3f must come out as 0.3, without the extra digits that widening a float to a double
  // would show.
  profile.MeshOperation.Entries.emplace_back().Settings.PercentTriangles = 0.3f;
  EXPECT_EQ(reflect::WriteJson(profile).Dump(), Json::Parse(R"({
    "Version": "", "Name": "OptimizeVORN", "Description": "",
    "Export": {"FBXEmbedMedia": false, "FBXGroupByMeshOperationEntry": false, "FBXGroupApplyLODGroupAttribute": false,
      "FBXGroupCreateInRoot": false, "FBXExportUVs": false, "FBXExportNormals": false,
      "FBXExportBinormalsAndTangents": false, "FBXExportSmoothingGroups": false, "FBXExportColors": false,
      "FBXExportEmptyMeshes": false, "FBXExportEmptyNodes": false},
    "Operation": "", "CombineInputMeshes": false, "SmoothingGroupImport": "",
    "MeshOperation": {"GlobalScope": false, "UsePreviousOutputAsInput": false, "PreserveInputMesh": false, "Entries": [{
      "Name": "", "Type": "", "MeshNameFilterRegEx": "", "ForceOptimization": false,
      "OptimizerWeightsColorSetNameRegEx": "", "OptimizerWeightsColorIndex": 0,
      "OptimizerWeightsSelectionSetNameRegEx": "",
      "Settings": {"AlgorithmStrategy": "", "PercentTriangles": 0.3, "AbsoluteTriangles": 0, "ScreenSizeInPixels": 0,
        "MaxDeviation": 0.0, "OverrideSmoothingGroups": false, "WeldingThreshold": 0.0,
        "WeldingProtectDistinctUVShells": false, "WeldingNormalAngleThreshold": 0.0, "HealTJunctionThreshold": 0.0,
        "OptimizerVertexWeights": false, "OptimalPlacement": false, "RecalculateNormals": false,
        "HardAngleThreshold": 0.0, "WeightedNormals": false, "NormalHealingMode": "", "LockBoundaries": false,
        "LockSplits": false, "ProtectSplits": false, "ProtectBoundaries": false, "BoundaryImportance": "",
        "TextureImportance": "", "ShadingImportance": "", "SilhouetteImportance": "", "SkinningImportance": "",
        "SkeletonOptimize": {"LeafBoneWeldDistance": 0.0, "MaximumBoneDepth": 0, "MaximumBoneInfluencesPerVertex": 0,
          "MinimumBoneInfluenceThreshold": 0.0, "IgnoreJointRegEx": ""}}}]}})")
                                                    .Dump());
}

TEST_F(LodData, TheFolderConfigurationReadsAndTheFormatsMakeACommandLine) {
  const auto config = reflect::ReadJson<FolderConfigData>(Json::Parse(
      R"({"FolderReMeshConfigs": [{"FolderPath": "Assets/Roles", "MaxTriangles": 900, "IgnoreFBXFiles": ["a.fbx"]}]})"));
  // A wrong size ends the test here, before the next line takes a reference to element 0.
  ASSERT_EQ(config.FolderReMeshConfigs.size(), 1u);
  const FolderReMeshConfigData& roles = config.FolderReMeshConfigs[0];
  EXPECT_EQ(roles.FolderPath, InstaLODToolsConst::FBXFolderPathDic.at(FolderType::Roles));
  EXPECT_EQ(roles.MaxTriangles, 900);
  EXPECT_EQ(roles.IgnoreFBXFiles, std::vector<std::string>{"a.fbx"});

  using Const = InstaLODToolsConst;
  // The three pieces are joined without a separator, so the spaces and the && between them must
  // come from the formats themselves, as must the space after c.
  EXPECT_EQ(text::Format(Const::CdCmdFormat, {"D:"}) + text::Format(Const::ProfileCmdFormat, {Const::JsonFileName}) +
                text::Format(Const::FileCmdFormat, {"a", "b", "c"}),
            R"(cd D:\tool\InstaLODPipeline && InstaLODCmd -profile Profiles\Optimize_VORN.json -file a b c )");
}

}  // namespace
}  // namespace kelt::test
