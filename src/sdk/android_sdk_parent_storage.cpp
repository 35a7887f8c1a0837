// Writable folders, for devices on which the engine finds no persistent folder.

#include <algorithm>

#include "platform/base/application.h"
#include "platform/base/crypto.h"
#include "platform/base/files.h"
#include "platform/base/text.h"
#include "platform/host/android_activity.h"
#include "sdk/android_sdk_parent.h"

namespace kelt {
namespace {

using Path = std::optional<std::string>;

Path FirstWritable(const std::vector<std::vector<std::string>>& candidates) {
  for (const auto& components : candidates) {
    if (Path path = AndroidSDKParent::GetPersistentDataPath(components)) return path;
  }
  return std::nullopt;
}

std::vector<std::string> FindRoots() {
  Path internal;
  // Without an activity there is no package name, but the other roots may still serve.
  Guarded([&] { internal = AndroidSDKParent::persistentDataPathInternal(); });
  std::vector<std::string> roots;
  for (const std::string& root : {internal.value_or(""), AndroidSDKParent::persistentDataPathExternal().value_or(""),
                                  Application::persistentDataPath()}) {
    if (!root.empty() && std::ranges::find(roots, root) == roots.end()) roots.push_back(root);
  }
  return roots;
}

}  // namespace

const std::string& AndroidSDKParent::bundleName() {
  static const std::string name =
      AndroidActivity::Call<std::shared_ptr<JavaObject>>("getApplicationContext")->Call<std::string>("getPackageName");
  return name;
}

Path AndroidSDKParent::persistentDataPathInternal() {
  if (Application::isEditor()) return Application::persistentDataPath();
  return FirstWritable({{"storage", "emulated", "0", "Android", "data", bundleName(), "files"},
                        {"data", "data", bundleName(), "files"}});
}

Path AndroidSDKParent::persistentDataPathExternal() {
  if (Application::isEditor()) return std::nullopt;
  return FirstWritable({{"storage", "sdcard0"}, {"storage", "sdcard1"}, {"mnt", "sdcard"}});
}

const std::vector<std::string>& AndroidSDKParent::persistentDataPaths() {
  static const std::vector<std::string> roots = FindRoots();
  return roots;
}

Path AndroidSDKParent::persistentDataPath() {
  return persistentDataPaths().empty() ? Path() : persistentDataPaths().front();
}

Path AndroidSDKParent::GetPersistentFile(const std::string& relativePath) {
  if (relativePath.empty()) return std::nullopt;
  for (const std::string& root : persistentDataPaths()) {
    if (FileExists(root, relativePath)) return paths::Join(root, relativePath);
  }
  return std::nullopt;
}

bool AndroidSDKParent::FileExists(const std::string& path, const std::string& relativePath) {
  return files::IsFolder(path) && files::IsFile(paths::Join(path, relativePath));
}

bool AndroidSDKParent::IsDirectoryWritable(const std::string& path) {
  if (!files::IsFolder(path)) return false;
  const std::string probe = paths::Join(path, crypto::ToHex(crypto::RandomBytes(8)));
  try {
    File(probe, File::Mode::Write).Close();
    return files::Remove(probe);
  } catch (const Error&) {
    return false;
  }
}

Path AndroidSDKParent::GetPersistentDataPath(const std::vector<std::string>& components) {
  const std::string path = "/" + text::Join(components, "/");
  if (!files::IsFolder(paths::Parent(path))) return std::nullopt;
  if (!files::IsFolder(path)) {
    Log::Info("AndriodSDKParent:GetPersistentDataPath() creating directory: {}", path);
    if (!Guarded([&] { files::CreateFolder(path); })) return std::nullopt;
  }
  if (IsDirectoryWritable(path)) return path;
  Log::Warning("AndriodSDKParent:GetPersistentDataPath() persistent data path not writable: {}", path);
  return std::nullopt;
}

}  // namespace kelt
