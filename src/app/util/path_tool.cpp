#include "app/util/path_tool.h"

#include "platform/base/application.h"
#include "platform/base/log.h"
#include "platform/host/android_activity.h"

namespace kelt {
namespace {

std::string ExternalFilesFolder() {
  std::string storage;
  Guarded([&] {
    const auto environment = AndroidActivity::FindClass("android.os.Environment");
    if (const auto folder = environment->Call<std::shared_ptr<JavaObject>>("getExternalStorageDirectory")) {
      storage = folder->Call<std::string>("getAbsolutePath");
    }
  });
  return storage.empty() ? "" : storage + "/Android/data/" + PathTool::GetPackageName() + "/files";
}

}  // namespace

std::string PathTool::GetPersistentDataPath() {
  static std::string s_persistentDataPath;
  if (s_persistentDataPath.empty()) s_persistentDataPath = Application::persistentDataPath();
  if (s_persistentDataPath.empty()) s_persistentDataPath = ExternalFilesFolder();
  return s_persistentDataPath;
}

std::string PathTool::GetPackageName() {
  std::string name;
  Guarded([&] { name = AndroidActivity::Call<std::string>("getPackageName"); });
  return name;
}

}  // namespace kelt
