/*
 * Keeps a game project's sources in a temporary folder and builds from them on demand. Each build
 * makes a new `Project` from the folder, so a test can write more files between two builds.
 * `Install` goes further and writes a package where the application looks for its data, then opens
 * it.
 */
#include "support/project.h"

#include "platform/base/application.h"
#include "platform/base/files.h"
#include "platform/base/text.h"
#include "platform/reflect/settings.h"
#include "platform/world/content/package.h"
#include "platform/world/content/project.h"

namespace kelt::test {

TestProject::TestProject() { Write("project.json", "{}"); }

TestProject& TestProject::Write(std::string_view name, std::string_view content) {
  return Write(name, AsBytes(content));
}

TestProject& TestProject::Write(std::string_view name, ByteSpan content) {
  folder_.Write(name, content);
  return *this;
}

Bytes TestProject::BuildBundle(std::string_view key) const { return Project(path()).BuildBundle(key); }

Ref<Bundle> TestProject::OpenBundle(std::string_view key) const { return Bundle::LoadFromMemory(BuildBundle(key)); }

Ref<Object> TestProject::LoadSource(std::string_view name) const {
  // The bundle's key is in lower case and has no extension, while the asset keeps its name:
  // "GUI/Bag.template" is "Bag.template" in "gui/bag".
  return OpenBundle(text::ToLower(paths::WithoutExtension(name)))->LoadAsset(paths::FileName(name));
}

void TestProject::Install() const {
  const Project project(path());
  const std::string& app = Application::dataPath();
  ProjectSettings::SetAll(project.settings);
  project.WritePackage(app, Json::Object({{"buildTime", "2024-01-01 00:00:00"}}));
  for (const std::string& key : project.BundleKeys()) {
    if (project.IsOnPackage(key))
      files::WriteWhole(app + "/StreamingAssets/and/" + key + ".pakx", project.BuildBundle(key));
  }
  // Comes last, when the package and its bundles are on disk.
  Package::Open(app);
}

}  // namespace kelt::test
