#include "assets/protection/ios_bundle_to_xxtea.h"
#include "platform/base/error.h"
#include "platform/base/files.h"
#include "programs/kelt-tool/command_line.h"
#include "programs/kelt-tool/commands.h"
#include "tools/game_builder.h"
#include "tools/lua_reference.h"

namespace kelt {
namespace {

void ReportBuild(const BuildSummary& summary) {
  fmt::print("{}", summary.Text());
  fmt::print(stderr, "{}", summary.Warnings());
}

}  // namespace

void AddBuildCommands(CommandLine& commands) {
  static BuildRequest request;
  commands.Add("build", "Build a project into OUT/app, which players install, and OUT/server, the update tree")
      .Argument("PROJECT", request.projectFolder, "The folder that holds project.json")
      .Argument("OUT", request.outputFolder, "Where to write")
      .Option("--version", request.version, "A.B.C, in place of the project's")
      .Option("--set", request.settings, "Class.field=VALUE, in place of the project's")
      .Option("--since", request.since, "The OUT of an earlier build to list the changes against, in place of OUT's")
      .Run([] { ReportBuild(BuildGame(request)); });

  static std::string folder;
  commands.Add("decipher", "Decipher, in place, files whose names begin with their XXTEA key")
      .Argument("FOLDER", folder, "The tree of files; each takes the last five characters of its name")
      .Run([] {
        if (!files::IsFolder(folder)) Fail("there is no folder {}", folder);
        if (!IOSBundleToXXTea::DecryptWithPath(folder)) Fail("some files of {} did not decipher", folder);
      });

  static std::string referenceFile;
  commands.Add("lua-reference", "Write the reference of all that scripts can reach")
      .Argument("FILE", referenceFile, "The Markdown file to write")
      .Run([] { files::WriteWhole(referenceFile, LuaReferenceText()); });
}

}  // namespace kelt
