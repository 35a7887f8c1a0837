/*
 * Unpacks an archive's files one after another into a folder, while other threads may ask which
 * file is being written. For each extraction a CurrentFile puts the target path into one slot
 * shared by the whole process, and its destructor clears the slot again, also when the extraction
 * throws. The static queries read that slot under the same mutex.
 */
#include "update/packages/rar_compress.h"

#include <algorithm>
#include <mutex>
#include <thread>

#include "assets/asset_const.h"
#include "platform/base/files.h"
#include "platform/base/text.h"
#include "update/packages/entry_target.h"

namespace kelt {
namespace {

/// Publishes the path of the file being written, for the length of a scope.
class CurrentFile {
 public:
  explicit CurrentFile(const std::string& path) { Set(path); }
  ~CurrentFile() { Set(std::nullopt); }

  static std::optional<std::string> Get() {
    const std::scoped_lock lock(shared().mutex);
    // Returns a copy made under the lock, so the caller can go on using it after the slot changes.
    return shared().path;
  }

 private:
  struct Shared {
    std::mutex mutex;
    std::optional<std::string> path;
  };

  // Never destroyed: a worker may still be extracting when the process ends.
  static Shared& shared() {
    static Shared* const shared = new Shared;
    return *shared;
  }

  static void Set(std::optional<std::string> path) {
    const std::scoped_lock lock(shared().mutex);
    shared().path = std::move(path);
  }
};

}  // namespace

void RarCompress::DeCompress(const std::string& upkfilepath, const std::string& outputpath,
                             const std::function<void(int64_t, int64_t)>& progress, int sleep, bool isOverWrite,
                             std::vector<std::string>* filepaths) {
  if (isDone_) return;
  _isStop = false;
  ArchiveReader archive(upkfilepath);
  const int64_t maxSize = files::Size(upkfilepath);
  int64_t curSize = 0;

  while (const auto entry = archive.Next()) {
    const std::string target = TargetOfEntry(outputpath, *entry);
    if (entry->kind == ArchiveReader::Entry::Kind::File) {
      if (filepaths) filepaths->push_back(text::ReplaceAll(entry->name, "\\", "/"));
      // A file that is kept is still listed in `filepaths` and still followed by the rest.
      if (isOverWrite || !files::Exists(target)) {
        const CurrentFile current(target);
        archive.ExtractTo(target);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(sleep));
    }
    // Keeps the count from falling or passing the end: with 400 of 1000 reported, a position of
    // 300 gives 400 and one of 1200 gives 1000.
    curSize = std::clamp(archive.position(), curSize, maxSize);
    if (progress && !_isStop) progress(curSize, maxSize);
  }
  if (progress && !_isStop) progress(maxSize, maxSize);
  // Reached only without an exception, so after a failure another call starts again at the first
  // entry.
  isDone_ = true;
}

std::optional<std::string> RarCompress::curCompressFile() { return CurrentFile::Get(); }

bool RarCompress::IsFileDeCompressing(const std::string& file) {
  // With no extraction running the optional is empty and equals no path. The paths are compared as
  // text, so both must be spelled alike.
  return curCompressFile() == paths::Join(AssetConst::localCacheURI, file + ".pakx");
}

}  // namespace kelt
