#include "platform/base/files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <mutex>
#include <unordered_set>

#include "platform/base/application.h"
#include "platform/base/descriptor.h"
#include "platform/base/error.h"
#include "platform/base/text.h"

namespace kelt::files {
namespace {

namespace fs = std::filesystem;

constexpr size_t kBlockSize = 64 * 1024;

[[noreturn]] void FailTo(std::string_view action, std::string_view path, int error = errno) {
  Fail("Cannot {} {}: {}", action, path, SystemErrorText(error));
}

void Check(const std::error_code& error, std::string_view action, std::string_view path) {
  if (error) FailTo(action, path, error.value());
}

// On disk the package is always the folder StreamingAssets, whatever the platform calls it.
std::string OnDisk(std::string_view path) {
  // The system would read the name up to the NUL only, and so open another file.
  if (text::Contains(path, '\0')) return "";
  const std::string& data = Application::dataPath();
  if (data.empty() || !path.starts_with(data)) return std::string(path);
  const std::string_view inside = path.substr(data.size());
  for (const std::string_view alias : {"!/assets", "!assets", "/Raw"}) {
    if (!inside.starts_with(alias)) continue;
    const std::string_view rest = inside.substr(alias.size());
    if (rest.empty() || rest[0] == '/') return data + "/StreamingAssets" + std::string(rest);
  }
  return std::string(path);
}

fs::file_status Status(std::string_view path) {
  std::error_code ignored;
  return fs::status(OnDisk(path), ignored);
}

std::vector<std::string> List(std::string_view folder, Depth depth, fs::file_type type) {
  std::vector<std::string> names;
  if (!IsFolder(folder)) return names;
  const fs::path root = OnDisk(folder);
  std::error_code error;
  for (fs::recursive_directory_iterator entry(root, error), end; !error && entry != end; entry.increment(error)) {
    if (depth == Depth::TopOnly) entry.disable_recursion_pending();
    std::error_code vanished;
    if (entry->status(vanished).type() == type) names.push_back(entry->path().lexically_relative(root));
  }
  Check(error, "list", folder);
  std::ranges::sort(names);
  return names;
}

int OpenFlags(File::Mode mode) {
  if (mode == File::Mode::Read) return O_RDONLY;
  if (mode == File::Mode::Append) return O_RDWR | O_CREAT | O_APPEND;
  return O_RDWR | O_CREAT | (mode == File::Mode::Update ? 0 : O_TRUNC);
}

std::string TemporaryNameBeside(std::string_view path) {
  static std::atomic<unsigned> count = 0;
  return paths::Join(paths::Parent(path), fmt::format(".{}-{}.tmp", getpid(), count++));
}

bool IsTemporaryName(std::string_view name) {
  constexpr std::string_view kEnd = ".tmp";
  if (!name.starts_with('.') || !name.ends_with(kEnd)) return false;
  const std::string_view middle = name.substr(1, name.size() - 1 - kEnd.size());
  const size_t dash = middle.find('-');
  const auto isNumber = [](std::string_view part) {
    return !part.empty() && std::ranges::all_of(part, [](char c) { return c >= '0' && c <= '9'; });
  };
  return dash != middle.npos && isNumber(middle.substr(0, dash)) && isNumber(middle.substr(dash + 1));
}

// Whether `path` still names the open file, which a sweep may have removed before the file was locked.
bool StillNamed(int descriptor, const std::string& path) {
  struct stat opened = {};
  struct stat named = {};
  return fstat(descriptor, &opened) == 0 && lstat(path.c_str(), &named) == 0 && opened.st_dev == named.st_dev &&
         opened.st_ino == named.st_ino;
}

// The writer of a temporary file holds a lock on it until the file has its name or is gone. The system lets go of
// the lock when the writer dies, however it dies, so a temporary that can be locked belongs to no living run.
void RemoveIfAbandoned(const std::string& path) {
  const Descriptor file(TEMP_FAILURE_RETRY(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK)));
  if (file.get() < 0 || flock(file.get(), LOCK_EX | LOCK_NB) != 0) return;
  if (StillNamed(file.get(), path)) unlink(path.c_str());
}

// A folder is swept the first time that a run writes a temporary file into it.
void SweepOnce(const std::string& folder) {
  static std::mutex mutex;
  static std::unordered_set<std::string> swept;
  {
    const std::lock_guard lock(mutex);
    if (!swept.insert(folder).second) return;
  }
  RemoveAbandonedTemporaries(folder, Depth::TopOnly);
}

// Locked before anyone else can sweep it away; a name that was taken meanwhile gives way to the next.
int OpenTemporaryBeside(const std::string& path, std::string& temporaryPath) {
  SweepOnce(paths::Parent(path));
  for (;;) {
    temporaryPath = TemporaryNameBeside(path);
    const int descriptor = TEMP_FAILURE_RETRY(open(temporaryPath.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    if (descriptor < 0 && errno == EEXIST) continue;
    if (descriptor < 0) return descriptor;
    const bool locked = flock(descriptor, LOCK_EX | LOCK_NB) == 0;
    // A volume without locks keeps its temporaries from every sweep, since none of them can be locked there.
    if (!locked && errno != EWOULDBLOCK) return descriptor;
    if (locked && StillNamed(descriptor, temporaryPath)) return descriptor;
    close(descriptor);
  }
}

}  // namespace

std::string Locate(std::string_view pathOrAddress) {
  for (const std::string_view scheme : {"jar:file://", "file://"}) {
    if (!pathOrAddress.starts_with(scheme)) continue;
    std::string_view path = pathOrAddress.substr(scheme.size());
    while (path.starts_with("//")) path.remove_prefix(1);
    // Most addresses are a path joined on as it is, so the literal reading comes first.
    const std::string plain = text::PercentDecode(path.substr(0, path.find('?')));
    return OnDisk(!Exists(path) && Exists(plain) ? plain : path);
  }
  return OnDisk(pathOrAddress);
}

bool Exists(std::string_view path) { return fs::exists(Status(path)); }
bool IsFile(std::string_view path) { return fs::is_regular_file(Status(path)); }
bool IsFolder(std::string_view path) { return fs::is_directory(Status(path)); }

int64_t Size(std::string_view path) {
  std::error_code error;
  const auto size = fs::file_size(OnDisk(path), error);
  Check(error, "measure", path);
  return size;
}

Stamp StampOf(std::string_view path) {
  const std::string onDisk = OnDisk(path);
  struct stat status {};
  std::error_code error;
  const fs::file_time_type changed = fs::last_write_time(onDisk, error);
  if (error || stat(onDisk.c_str(), &status) != 0) return {};
  return {static_cast<uint64_t>(status.st_dev), static_cast<uint64_t>(status.st_ino),
          static_cast<int64_t>(status.st_size), changed.time_since_epoch().count()};
}

int64_t FreeSpace(std::string_view path) {
  std::error_code error;
  const fs::space_info space = fs::space(OnDisk(path), error);
  Check(error, "measure the volume of", path);
  return space.available;
}

Bytes ReadBytes(std::string_view path) {
  File file(path, File::Mode::Read);
  // The stated size is a hint only: the system's own files report none. One spare byte shows that the end was reached.
  Bytes content(file.size() + 1);
  size_t filled = file.Read(content);
  while (filled == content.size()) {
    content.resize(filled + kBlockSize);
    filled += file.Read(std::span(content).subspan(filled));
  }
  content.resize(filled);
  return content;
}

std::string ReadText(std::string_view path) { return text::FromFileContent(AsText(ReadBytes(path))); }

void WriteWhole(std::string_view path, ByteSpan content) {
  File file(path, File::Mode::Replace);
  file.Write(content);
  file.Commit();
}

void WriteWhole(std::string_view path, std::string_view content) { WriteWhole(path, AsBytes(content)); }
void Append(std::string_view path, ByteSpan content) { File(path, File::Mode::Append).Write(content); }
void Append(std::string_view path, std::string_view content) { Append(path, AsBytes(content)); }

void CreateFolder(std::string_view path) {
  std::error_code error;
  fs::create_directories(OnDisk(path), error);
  Check(error, "create the folder", path);
}

void CreateParentFolder(std::string_view path) {
  if (const std::string parent = paths::Parent(path); !parent.empty()) CreateFolder(parent);
}

std::vector<std::string> ListFiles(std::string_view folder, Depth depth) {
  return List(folder, depth, fs::file_type::regular);
}

std::vector<std::string> ListFolders(std::string_view folder, Depth depth) {
  return List(folder, depth, fs::file_type::directory);
}

// Names alone are looked at, so that a cache of many thousand files costs the reading of its folders and no more.
// A folder that cannot be read has nothing in it that this run could remove.
void RemoveAbandonedTemporaries(std::string_view folder, Depth depth) {
  std::error_code error;
  for (fs::recursive_directory_iterator entry(OnDisk(folder), error), end; !error && entry != end;
       entry.increment(error)) {
    if (depth == Depth::TopOnly) entry.disable_recursion_pending();
    if (IsTemporaryName(entry->path().filename().native())) RemoveIfAbandoned(entry->path());
  }
}

bool Remove(std::string_view path) {
  std::error_code error;
  const bool removed = fs::remove(OnDisk(path), error);
  Check(error, "remove", path);
  return removed;
}

bool RemoveAll(std::string_view path) {
  std::error_code error;
  const auto count = fs::remove_all(OnDisk(path), error);
  Check(error, "remove", path);
  return count > 0;
}

void Rename(std::string_view from, std::string_view to) {
  CreateParentFolder(to);
  if (rename(OnDisk(from).c_str(), OnDisk(to).c_str()) == 0) return;
  const int error = errno;
  if (error != EXDEV || !IsFile(from)) FailTo(fmt::format("rename {} to", from), to, error);
  Copy(from, to);
  Remove(from);
}

void Copy(std::string_view from, std::string_view to) {
  File source(from, File::Mode::Read);
  File target(to, File::Mode::Replace);
  Bytes block(kBlockSize);
  while (const size_t count = source.Read(block)) target.Write({block.data(), count});
  target.Commit();
}

File::File(std::string_view path, Mode mode) : path_(path) {
  if (IsFolder(path)) FailTo("open", path, EISDIR);
  if (mode != Mode::Read) CreateParentFolder(path);
  descriptor_ = mode == Mode::Replace
                    ? OpenTemporaryBeside(OnDisk(path), temporaryPath_)
                    : TEMP_FAILURE_RETRY(open(OnDisk(path).c_str(), OpenFlags(mode) | O_CLOEXEC, 0666));
  if (descriptor_ < 0) {
    temporaryPath_.clear();
    FailTo("open", path);
  }
  if (mode == Mode::Append) lseek(descriptor_, 0, SEEK_END);
}

File::File(File&& other) noexcept { *this = std::move(other); }

File& File::operator=(File&& other) noexcept {
  Close();
  descriptor_ = std::exchange(other.descriptor_, -1);
  path_ = std::move(other.path_);
  temporaryPath_ = std::exchange(other.temporaryPath_, {});
  return *this;
}

File::~File() { Close(); }

int64_t File::size() const {
  struct stat status;
  if (fstat(descriptor_, &status) != 0) FailTo("measure", path_);
  return status.st_size;
}

int64_t File::position() const {
  const off_t position = lseek(descriptor_, 0, SEEK_CUR);
  if (position < 0) FailTo("seek in", path_);
  return position;
}

void File::Seek(int64_t position) {
  if (lseek(descriptor_, position, SEEK_SET) < 0) FailTo("seek in", path_);
}

void File::Resize(int64_t size) {
  if (TEMP_FAILURE_RETRY(ftruncate(descriptor_, size)) != 0) FailTo("resize", path_);
}

size_t File::Read(std::span<uint8_t> buffer) {
  size_t filled = 0;
  while (filled < buffer.size()) {
    const ssize_t count = TEMP_FAILURE_RETRY(read(descriptor_, buffer.data() + filled, buffer.size() - filled));
    if (count < 0) FailTo("read", path_);
    if (count == 0) break;
    filled += count;
  }
  return filled;
}

Bytes File::ReadExactly(size_t count) {
  const size_t left = std::max<int64_t>(size() - position(), 0);
  Bytes content(count <= left ? count : 0);
  if (Read(content) != count) Fail("Cannot read {} bytes of {}: the file ends too soon", count, path_);
  return content;
}

void File::Write(ByteSpan content) {
  while (!content.empty()) {
    const ssize_t count = TEMP_FAILURE_RETRY(write(descriptor_, content.data(), content.size()));
    if (count < 0) FailTo("write", path_);
    content = content.subspan(count);
  }
}

// Renamed while still open, so that the lock guards the temporary name for as long as it exists.
void File::Commit() {
  if (!temporaryPath_.empty()) {
    if (rename(temporaryPath_.c_str(), OnDisk(path_).c_str()) != 0) FailTo("replace", path_);
    temporaryPath_.clear();
  }
  if (close(std::exchange(descriptor_, -1)) != 0) FailTo("write", path_);
}

void File::Close() {
  if (!temporaryPath_.empty()) unlink(std::exchange(temporaryPath_, {}).c_str());
  if (isOpen()) close(std::exchange(descriptor_, -1));
}

}  // namespace kelt::files
