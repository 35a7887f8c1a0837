#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "app/logger.h"
#include "platform/base/bytes.h"

namespace kelt {

/// Packs a folder into one file and unpacks it again, on any thread: resource packages of versions 1 and 2 (see
/// docs/protocols/update.md), and ordinary archives.
///
/// Every failure throws. The files unpacked until then stay, each of them whole, and none lies outside the output
/// folder. The readers append each file entry's path to `filepaths`, whether they write it or, with `isOver` off, find
/// it there already. Callbacks and `filepaths` may be null.
class PackFolder {
 public:
  using Progress = std::function<void(int64_t done, int64_t total)>;
  using Paths = std::vector<std::string>;
  /// Extensions with their dot.
  using Excludes = std::vector<std::string>;

  using CompressBytes = std::function<Bytes(ByteSpan content)>;
  using CompressFile = std::function<Bytes(const std::string& path)>;
  /// Fills the first `length` bytes of `buffer`.
  using DecompressInto = std::function<void(ByteSpan data, int length, std::span<uint8_t> buffer)>;
  using DecompressToFile = std::function<void(ByteSpan data, const std::string& path)>;

  /// The writers return the file's length, or 0 when there was nothing to pack. `Pack2` needs the package's folder to
  /// exist.
  static int64_t Pack(const std::string& folderpath, const std::string& upkfilepath, const Excludes& excludes,
                      const CompressBytes& compressFunc);
  static int64_t Pack2(const std::string& folderpath, const std::string& upkfilepath, const Excludes& excludes,
                       const CompressFile& compressFunc);

  /// With `sleep`, rests a millisecond after each entry.
  static void Unpack(const std::string& upkfilepath, const std::string& outputpath, const Progress& progress,
                     const DecompressInto& deCompressFunc, Paths* filepaths, bool isOver, bool sleep);
  static void Unpack2(const std::string& upkfilepath, const std::string& outputpath, const Progress& progress,
                      const DecompressToFile& deCompressFunc, Paths* filepaths, bool isOver);

  /// Takes any archive that ArchiveReader knows. `sleep` is in milliseconds.
  static void UnpackRAR(const std::string& upkfilepath, const std::string& outputpath, const Progress& progress,
                        Paths* filepaths, bool isOver, int sleep);
  static void UnpackZip(const std::string& upkfilepath, const std::string& outputpath, const Progress& progress,
                        Paths* filepaths, bool isOver, int sleep);

  /// Picks the reader as an edition's compression mode does: exactly "lz4" or "LZMA", or else an archive.
  static void UnpackByMode(const std::string& mode, const std::string& upkfilepath, const std::string& outputpath,
                           const Progress& progress, Paths* filepaths, bool isOver);

  /// These run the outside archiver on the whole folder: the excludes only decide whether there is anything to pack.
  /// They also return 0 when the archiver fails.
  static int64_t PackRAR(const std::string& folderpath, const std::string& upkfilepath, const Excludes& excludes);
  static int64_t PackZip(const std::string& folderpath, const std::string& upkfilepath, const Excludes& excludes);

  /// A setting. Until it is set: "tool/WinRAR/WinRAR/WinRAR.exe" beside the application's data folder.
  static std::string archiverPath();
  static void SetArchiverPath(std::string path);

  template <class... Args>
  static void Print(fmt::format_string<Args...> format, Args&&... args) {
    Logger::Log(format, std::forward<Args>(args)...);
  }

  /// Sorted, and relative to the folder.
  static Paths FilesToPack(const std::string& folderpath, const Excludes& excludes);
};

}  // namespace kelt
