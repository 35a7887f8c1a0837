/*
 * Gives the targets one folder to write in, and a check that nothing landed elsewhere.
 * ConfigureApplication and EmptyFolder put what they name below WorkFolder, and RequireConfined
 * then compares the names at the top of that folder, and of the process's working folder, with the
 * ones it expects.
 */
#include "fuzz/fuzz_target.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/base/application.h"
#include "platform/base/files.h"
#include "platform/base/time.h"

namespace kelt::fuzz {

const std::string& WorkFolder() {
  static const std::string folder = [] {
    std::string path = paths::Absolute("work");
    files::CreateFolder(path);
    return path;
  }();
  return folder;
}

void ConfigureApplication() {
  Application::Configure({.platform = Platform::Windows,
                          .dataPath = paths::Join(WorkFolder(), "app"),
                          .persistentDataPath = paths::Join(WorkFolder(), "data"),
                          .arguments = {"kelt"}});
  Time::Freeze();
}

namespace {

[[noreturn]] void FailConfinement(const std::string& folder, const std::string& name) {
  std::fprintf(stderr, "Written outside its folder: %s/%s\n", folder.c_str(), name.c_str());
  // An exception could be taken for the reader's normal refusal, since the entry point swallows
  // every Error. An abort ends the process on the input that caused it.
  std::abort();
}

}  // namespace

std::string EmptyFolder(std::string_view name) {
  std::string path = paths::Join(WorkFolder(), name);
  // What an earlier input or run left under this name must not reach the next one.
  files::RemoveAll(path);
  files::CreateFolder(path);
  return path;
}

void RequireConfined(std::initializer_list<std::string_view> allowed) {
  std::vector<std::string_view> expected(allowed);
  // These are the folder names that ConfigureApplication uses, so the two places must change
  // together.
  expected.insert(expected.end(), {"app", "data"});
  for (const auto& names : {files::ListFiles(WorkFolder()), files::ListFolders(WorkFolder())}) {
    for (const std::string& name : names) {
      if (std::find(expected.begin(), expected.end(), name) == expected.end()) FailConfinement(WorkFolder(), name);
    }
  }
  // libFuzzer writes what it finds beside the work folder, and the script keeps its logs and the corpus there.
  static const std::string working = paths::Absolute(".");
  for (const std::string& name : files::ListFiles(working)) {
    if (!name.starts_with("crash-") && !name.starts_with("leak-") && !name.starts_with("timeout-") &&
        !name.starts_with("oom-") && !name.starts_with("slow-unit-") && !name.ends_with(".log")) {
      FailConfinement(working, name);
    }
  }
  for (const std::string& name : files::ListFolders(working)) {
    if (name != "corpus" && name != "work") FailConfinement(working, name);
  }
}

Bytes ReadAndRemove(const std::string& path) {
  Bytes bytes = files::ReadBytes(path);
  // WorkFolder is not emptied between runs, so a file left at its top would fail RequireConfined
  // later.
  files::Remove(path);
  return bytes;
}

}  // namespace kelt::fuzz
