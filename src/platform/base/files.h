#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/bytes.h"

/// Paths as text. Nothing here touches the disk. Both "/" and "\" separate; results use "/".
namespace kelt::paths {

/// With one "/" between the two. An empty side gives the other.
std::string Join(std::string_view folder, std::string_view name);

/// The path of `name` inside `folder`, for a name from a server, an archive or another player. Throws when the name is
/// empty, absolute, has a drive, a NUL or a ".." step.
std::string JoinConfined(std::string_view folder, std::string_view name);
bool IsConfined(std::string_view name);

/// Of "a/b.tar.gz": "b.tar.gz", "b.tar", ".gz", "a" and "a/b.tar".
std::string FileName(std::string_view path);
std::string Stem(std::string_view path);
std::string Extension(std::string_view path);
std::string Parent(std::string_view path);
std::string WithoutExtension(std::string_view path);

/// From the working folder, with "." and ".." steps resolved and no "/" at the end.
std::string Absolute(std::string_view path);

/// "*" stands for any run of characters and "?" for one.
bool MatchesPattern(std::string_view name, std::string_view pattern);

}  // namespace kelt::paths

/// Files and folders, on any thread. A failure throws an Error that names the path and the reason. A path into the
/// package may take the form of any platform (see `Application::streamingAssetsPath`).
namespace kelt::files {

/// The real file behind a plain path, a "file://" address or a "jar:file://" address.
std::string Locate(std::string_view pathOrAddress);

bool Exists(std::string_view path);
bool IsFile(std::string_view path);
bool IsFolder(std::string_view path);
int64_t Size(std::string_view path);
/// One state of a file: it changes when the file is written, replaced or removed.
struct Stamp {
  uint64_t device = 0;
  uint64_t node = 0;
  int64_t size = -1;
  int64_t changed = 0;
  bool operator==(const Stamp&) const = default;
};
/// The default for a missing file.
Stamp StampOf(std::string_view path);
/// The bytes that we may still write on the volume of `path`.
int64_t FreeSpace(std::string_view path);

Bytes ReadBytes(std::string_view path);
/// Without a UTF-8 byte-order mark. UTF-16 that starts with its mark is converted.
std::string ReadText(std::string_view path);

/// Creates the parent folders, writes under a temporary name and renames: a kill leaves the old file or the new one.
void WriteWhole(std::string_view path, ByteSpan content);
void WriteWhole(std::string_view path, std::string_view content);
/// Creates the file and its parent folders when they are missing.
void Append(std::string_view path, ByteSpan content);
void Append(std::string_view path, std::string_view content);

/// With their parents.
void CreateFolder(std::string_view path);
void CreateParentFolder(std::string_view path);

enum class Depth { TopOnly, Recursive };
/// Sorted paths relative to `folder`. A missing folder has none.
std::vector<std::string> ListFiles(std::string_view folder, Depth depth = Depth::TopOnly);
std::vector<std::string> ListFolders(std::string_view folder, Depth depth = Depth::TopOnly);

/// Removes the temporary files that runs no longer alive left in `folder`, and keeps those of living ones.
void RemoveAbandonedTemporaries(std::string_view folder, Depth depth);
/// A file or an empty folder. False when there was none.
bool Remove(std::string_view path);
/// A file, or a folder with everything in it. False when there was none.
bool RemoveAll(std::string_view path);
/// Both replace a file at `to`, and create its parent folders. `Rename` also moves folders.
void Rename(std::string_view from, std::string_view to);
void Copy(std::string_view from, std::string_view to);

/// An open file, for content too large to hold whole. It has no buffer of its own: read and write in blocks.
class File {
 public:
  enum class Mode {
    Read,
    /// Starts empty. This and the modes below create the file and its parent folders.
    Write,
    /// Writes go to the end.
    Append,
    /// Reads and writes anywhere, and keeps what is there.
    Update,
    /// Starts empty under a temporary name. `Commit` puts it in place; otherwise it vanishes.
    Replace,
  };

  File() = default;
  File(std::string_view path, Mode mode);
  File(File&& other) noexcept;
  File& operator=(File&& other) noexcept;
  ~File();

  bool isOpen() const { return descriptor_ >= 0; }
  const std::string& path() const { return path_; }
  int64_t size() const;
  int64_t position() const;
  void Seek(int64_t position);
  void Resize(int64_t size);

  /// Fills `buffer`, or less of it at the end of the file, and returns the count.
  size_t Read(std::span<uint8_t> buffer);
  /// Throws when the file holds fewer bytes, and does so before allocating.
  Bytes ReadExactly(size_t count);
  void Write(ByteSpan content);

  /// Closes the file and, in the mode `Replace`, gives it its name.
  void Commit();
  void Close();

 private:
  int descriptor_ = -1;
  std::string path_;
  std::string temporaryPath_;
};

}  // namespace kelt::files

namespace kelt {
using files::File;
}  // namespace kelt
