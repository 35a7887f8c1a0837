#include "platform/base/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>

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
  if (mode == Mode::Replace) temporaryPath_ = TemporaryNameBeside(OnDisk(path));
  const std::string name = mode == Mode::Replace ? temporaryPath_ : OnDisk(path);
  descriptor_ = TEMP_FAILURE_RETRY(open(name.c_str(), OpenFlags(mode) | O_CLOEXEC, 0666));
  if (descriptor_ < 0) FailTo("open", path);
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

void File::Commit() {
  if (close(std::exchange(descriptor_, -1)) != 0) FailTo("write", path_);
  if (temporaryPath_.empty()) return;
  if (rename(temporaryPath_.c_str(), OnDisk(path_).c_str()) != 0) FailTo("replace", path_);
  temporaryPath_.clear();
}

void File::Close() {
  if (isOpen()) close(std::exchange(descriptor_, -1));
  if (!temporaryPath_.empty()) unlink(std::exchange(temporaryPath_, {}).c_str());
}

}  // namespace kelt::files
