// Ordinary archives: read here, written by the outside archiver.

#include <thread>
#include <unordered_set>

#include "platform/base/application.h"
#include "platform/base/files.h"
#include "platform/base/process.h"
#include "platform/base/text.h"
#include "platform/base/time.h"
#include "update/packages/entry_target.h"
#include "update/packages/pack_folder.h"
#include "update/packages/rar_compress.h"

namespace kelt {
namespace {

constexpr size_t kZipChunkSize = 5 * 1024 * 1024;

std::string configuredArchiver;

int64_t UnpackedSize(const std::string& archivePath) {
  ArchiveReader archive(archivePath);
  uint64_t total = 0;
  while (const auto entry = archive.Next()) total += entry->size;
  return static_cast<int64_t>(total);
}

/// Returns the archive's length, or 0.
int64_t RunArchiver(std::string_view caller, std::string_view format, const std::string& folder,
                    const std::string& archive) {
  process::Command command;
  command.program = PackFolder::archiverPath();
  command.arguments = text::Split(fmt::format("a -af{} -ep1 -o+ -ibck -inul -y -mt10 -m3 -r -x -k -s", format), ' ');
  // An absolute path cannot be mistaken for a switch or a list file.
  command.arguments.push_back(paths::Absolute(archive));
  for (const auto& names : {files::ListFolders(folder), files::ListFiles(folder)}) {
    for (const std::string& name : names) command.arguments.push_back(paths::Join(paths::Absolute(folder), name));
  }

  const double start = Time::realtimeSinceStartup();
  int64_t length = 0;
  if (const int status = process::Run(command).status; status != 0) {
    Logger::LogError("PackFolder:{}() the archiver ended with the status {}", caller, status);
  } else if (!files::IsFile(archive)) {
    PackFolder::Print("PackFolder:{}() not Exists upkfilepath:{}", caller, archive);
  } else {
    length = files::Size(archive);
    if (format == "rar") PackFolder::Print("PackFolder:{}() Exists upkfilepath:{}", caller, archive);
  }
  PackFolder::Print("PackFolder:{}() Compress finished! use {:.2f} sec. FilePath: {} , FileSize :{}", caller,
                    Time::realtimeSinceStartup() - start, archive, length);
  return length;
}

}  // namespace

std::string PackFolder::archiverPath() {
  if (!configuredArchiver.empty()) return configuredArchiver;
  return paths::Join(paths::Parent(Application::dataPath()), "tool/WinRAR/WinRAR/WinRAR.exe");
}

void PackFolder::SetArchiverPath(std::string path) { configuredArchiver = std::move(path); }

int64_t PackFolder::PackRAR(const std::string& folderpath, const std::string& upkfilepath, const Excludes& excludes) {
  Print("PackFolder:PackRAR() folderpath:{},upkfilepath={}", folderpath, upkfilepath);
  return FilesToPack(folderpath, excludes).empty() ? 0 : RunArchiver("PackRAR", "rar", folderpath, upkfilepath);
}

int64_t PackFolder::PackZip(const std::string& folderpath, const std::string& upkfilepath, const Excludes& excludes) {
  return FilesToPack(folderpath, excludes).empty() ? 0 : RunArchiver("PackZip", "zip", folderpath, upkfilepath);
}

void PackFolder::UnpackRAR(const std::string& upkfilepath, const std::string& outputpath, const Progress& progress,
                           Paths* filepaths, bool isOver, int sleep) {
  Print("PackFolder:UnpackRAR() upkfilepath={},outputpath={},isOver={}", upkfilepath, outputpath,
        text::FromBool(isOver));
  RarCompress().DeCompress(upkfilepath, outputpath, progress, sleep, isOver, filepaths);
}

void PackFolder::UnpackZip(const std::string& upkfilepath, const std::string& outputpath, const Progress& progress,
                           Paths* filepaths, bool isOver, int sleep) {
  const int64_t total = UnpackedSize(upkfilepath);
  int64_t done = 0;
  const auto onChunk = [&](size_t count) {
    done += count;
    if (progress) progress(done, total);
    std::this_thread::sleep_for(std::chrono::milliseconds(sleep));
  };

  std::unordered_set<std::string> listed;
  if (filepaths) listed.insert(filepaths->begin(), filepaths->end());
  ArchiveReader archive(upkfilepath);
  while (const auto entry = archive.Next()) {
    const std::string target = TargetOfEntry(outputpath, *entry);
    if (entry->kind == ArchiveReader::Entry::Kind::Folder) {
      files::CreateFolder(target);
      continue;
    }
    const std::string name = text::ReplaceAll(entry->name, "\\", "/");
    if (filepaths && listed.insert(name).second) filepaths->push_back(name);
    if (isOver || !files::Exists(target)) archive.ExtractTo(target, kZipChunkSize, onChunk);
  }
}

}  // namespace kelt
