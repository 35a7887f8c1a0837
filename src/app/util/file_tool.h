#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/bytes.h"

namespace kelt {

class CodeProgress;

/// How a file stores text. UTF-8 is written without a byte-order mark, UTF-16 (little-endian) with one.
enum class TextEncoding { UTF8, ASCII, Unicode };

enum class SearchOption { TopDirectoryOnly, AllDirectories };

/// A file or folder as it was when asked about.
struct FileInfo {
  std::string Name;
  std::string FullName;
  int64_t Length = 0;
  bool Exists = false;
};

/// Whole files and folder trees. Unless a member says that it throws, a failure is logged and gives false, none or 0.
/// Any thread may call it, except where packaged files are involved.
class FileTool {
 public:
  static constexpr TextEncoding utf8 = TextEncoding::UTF8;

  /// None for a missing file.
  static std::optional<std::string> ReadAllText(std::string_view path, TextEncoding encoding = utf8);
  static std::optional<Bytes> ReadBytesFromFile(std::string_view path);
  /// Both create the parent folder.
  static bool WriteAllText(std::string_view path, std::optional<std::string_view> contents,
                           TextEncoding encoding = utf8, bool append = false);
  static bool WriteBytesToFile(std::string_view path, std::optional<ByteSpan> data, bool append = false);

  /// The text at a path or address. It blocks, and is meant for small packaged files.
  static std::string GetFileContent(const std::string& path, std::string_view defaultValue = {});
  /// A file of the package folder arrives later, and never when it is missing. Any other is delivered at once.
  static void ReadBytesByAllFiles(const std::string& path, std::function<void(const std::optional<Bytes>&)> onComplete);

  /// With an `androidPath`, such as "and/a.pakx", an Android activity answers instead of the disk, and may throw.
  static bool IsExistFile(std::string_view filePath, std::string_view androidPath = {});
  static bool IsExistDirectory(std::string_view directoryPath);
  /// Whether it is an address.
  static bool IsAbsolutePath(std::string_view filePath);
  static std::optional<FileInfo> GetFileInfo(std::string_view path);
  static int64_t GetFileSize(std::string_view path);
  /// `searchPattern` may join several patterns with "|".
  static std::vector<std::string> GetAllFilePaths(std::string_view dirPath, std::string_view searchPattern = "*",
                                                  SearchOption searchOption = SearchOption::AllDirectories);
  static std::vector<std::string> GetAllFilePaths(const std::vector<std::string>& dirPaths,
                                                  std::string_view searchPattern = "*",
                                                  SearchOption searchOption = SearchOption::AllDirectories);

  /// These four are false for something missing.
  static bool DeleteFile(std::string_view filePath);
  static bool DeleteDirectory(std::string_view directoryPath, bool recursive = true);
  static bool Copy(std::string_view sourcePath, std::string_view destPath, bool overwrite = true);
  static bool CopyFullPath(std::string_view sourcePath, std::string_view destPath, bool overwrite = true);
  /// A file or a folder. False when the source is missing or the target exists.
  static bool Move(std::string_view sourcePath, std::string_view destPath);
  /// Creates the folder that would hold the file; "a/b/" makes "a/b". None when it was there.
  static std::optional<FileInfo> CreateDirectory(std::string_view filePath);

  // These throw.

  /// Renames every "*.old" below `root` to "*.news".
  static void ReplaceExt(std::string_view root, std::string_view old, std::string_view news);
  /// Merges the tree into the target. A file that is replaced stays as ".bak".
  static void MoveFolderTo(std::string_view directorySource, std::string_view directoryTarget);
  static void CopyFolderTo(std::string_view directorySource, std::string_view directoryTarget);
  /// To and from the container of LZMAHelper.
  static void Compress(std::string_view inpath, std::string_view outpath, CodeProgress* progress = nullptr);
  static void DeCompressedBytesAndSave(std::string_view inpath, std::string_view outpath,
                                       CodeProgress* progress = nullptr);
};

}  // namespace kelt
