// Resource packages of versions 1 and 2.

#include "update/packages/pack_folder.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <thread>

#include "app/util/compression_helpers.h"
#include "platform/base/byte_writer.h"
#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/base/text.h"
#include "update/packages/entry_target.h"
#include "update/packages/package_reader.h"

namespace kelt {
namespace {

constexpr int kLargeEntry = 5 * 1024 * 1024;

struct Sums {
  int64_t stored = 0;
  int64_t plain = 0;
  int64_t package = 0;
};

std::string ExcludesText(const PackFolder::Excludes& excludes) {
  return excludes.empty() ? "null" : text::Join(excludes, ",");
}

int32_t LengthField(int64_t length, std::string_view path) {
  if (length > INT_MAX - PackageReader::kHeadroom) Fail("{} is too large for a package", path);
  return static_cast<int32_t>(length);
}

Sums WritePackage(const std::string& folder, const PackFolder::Paths& names, const std::string& packagePath,
                  const PackFolder::CompressFile& compress) {
  File package(packagePath, File::Mode::Replace);
  ByteWriter fields;
  fields.Write<bool>(compress != nullptr);
  fields.Write<int32_t>(names.size());

  Sums sums;
  for (const std::string& name : names) {
    const std::string path = paths::Join(folder, name);
    const int32_t plainSize = LengthField(files::Size(path), path);
    const Bytes data = compress ? compress(path) : files::ReadBytes(path);
    fields.WriteString('/' + name);
    fields.Write<int32_t>(LengthField(data.size(), path));
    package.Write(fields.Take());
    package.Write(data);
    if (compress) fields.Write<int32_t>(plainSize);
    sums.stored += data.size();
    sums.plain += plainSize;
  }
  package.Write(fields.Take());
  sums.package = package.size();
  package.Commit();
  return sums;
}

/// What the two versions share: they differ in how a compressed entry becomes a file.
struct Unpacking {
  const std::string& outputFolder;
  const PackFolder::Progress& progress;
  PackFolder::Paths* entryPaths;
  bool overwrite;
  std::function<void(const PackageReader::Entry&, const std::string& target)> decompress{};
  std::function<void(const PackageReader::Entry&)> afterEntry{};

  Sums Run(const std::string& packagePath) const {
    PackageReader package(packagePath);
    if (package.compressed() && !decompress) Fail("The package {} needs a decompressor", packagePath);

    Sums sums;
    while (const auto entry = package.Next()) {
      if (entryPaths) entryPaths->push_back(entry->path);
      const std::string target = TargetOfRootedName(outputFolder, entry->path);
      if (overwrite || !files::Exists(target)) {
        package.compressed() ? decompress(*entry, target) : files::WriteWhole(target, entry->data);
      }
      if (progress) progress(sums.stored, package.size());
      if (afterEntry) afterEntry(*entry);
      sums.stored += entry->data.size();
      sums.plain += entry->plainSize;
    }
    if (progress) progress(package.size(), package.size());
    return sums;
  }
};

/// One output buffer for a whole package. Its memory is never cleared, so a false length costs nothing.
class OutputBuffer {
 public:
  std::span<uint8_t> Holding(int length) {
    if (!bytes_ || length > size_) {
      size_ = length > kLargeEntry ? length + PackageReader::kHeadroom : kLargeEntry;
      bytes_.reset();
      bytes_ = std::make_unique_for_overwrite<uint8_t[]>(size_);
    }
    return {bytes_.get(), static_cast<size_t>(size_)};
  }

 private:
  std::unique_ptr<uint8_t[]> bytes_;
  int size_ = 0;
};

}  // namespace

PackFolder::Paths PackFolder::FilesToPack(const std::string& folderpath, const Excludes& excludes) {
  if (!files::IsFolder(folderpath)) Fail("There is no folder {}", folderpath);
  Paths names = files::ListFiles(folderpath, files::Depth::Recursive);
  std::erase_if(names, [&](const std::string& name) { return std::ranges::count(excludes, paths::Extension(name)); });
  return names;
}

int64_t PackFolder::Pack(const std::string& folderpath, const std::string& upkfilepath, const Excludes& excludes,
                         const CompressBytes& compressFunc) {
  Print("PackFolder:Pack() folderpath={},upkfilepath={},excludes={}", folderpath, upkfilepath, ExcludesText(excludes));
  const Paths names = FilesToPack(folderpath, excludes);
  if (names.empty()) return 0;

  CompressFile compress;
  if (compressFunc) compress = [&](const std::string& path) { return compressFunc(files::ReadBytes(path)); };
  const Sums sums = WritePackage(folderpath, names, upkfilepath, compress);
  Print("PackFolder:Pack() sources size={},files size={},upk size={},count={}", sums.plain, sums.stored, sums.package,
        names.size());
  return sums.package;
}

int64_t PackFolder::Pack2(const std::string& folderpath, const std::string& upkfilepath, const Excludes& excludes,
                          const CompressFile& compressFunc) {
  Print("PackFolder:Pack2() folderpath={},upkfilepath={},excludes={}", folderpath, upkfilepath, ExcludesText(excludes));
  const Paths names = FilesToPack(folderpath, excludes);
  if (names.empty()) return 0;
  if (!files::IsFolder(paths::Parent(paths::Absolute(upkfilepath)))) Fail("The folder of {} is missing", upkfilepath);

  const Sums sums = WritePackage(folderpath, names, upkfilepath, compressFunc);
  Print("PackFolder:Pack2() sources size=0,files size={},upk size={},count={}", sums.stored, sums.package,
        names.size());
  return sums.package;
}

void PackFolder::Unpack(const std::string& upkfilepath, const std::string& outputpath, const Progress& progress,
                        const DecompressInto& deCompressFunc, Paths* filepaths, bool isOver, bool sleep) {
  Print("PackFolder:Unpack() upkfilepath={},outputpath={},deCompressFunc={}", upkfilepath, outputpath,
        text::FromBool(deCompressFunc != nullptr));
  OutputBuffer output;
  Unpacking unpacking{outputpath, progress, filepaths, isOver};
  if (deCompressFunc) {
    unpacking.decompress = [&](const PackageReader::Entry& entry, const std::string& target) {
      const std::span<uint8_t> buffer = output.Holding(entry.plainSize);
      deCompressFunc(entry.data, entry.plainSize, buffer);
      files::WriteWhole(target, buffer.first(entry.plainSize));
    };
  }
  if (sleep) unpacking.afterEntry = [](auto&) { std::this_thread::sleep_for(std::chrono::milliseconds(1)); };
  const Sums sums = unpacking.Run(upkfilepath);
  Print("PackFolder:Unpack() upk size={},extra size={}", sums.stored, sums.plain);
}

void PackFolder::Unpack2(const std::string& upkfilepath, const std::string& outputpath, const Progress& progress,
                         const DecompressToFile& deCompressFunc, Paths* filepaths, bool isOver) {
  Print("PackFolder:Unpack2() upkfilepath={},outputpath={},deCompressFunc={}", upkfilepath, outputpath,
        text::FromBool(deCompressFunc != nullptr));
  Unpacking unpacking{outputpath, progress, filepaths, isOver};
  if (deCompressFunc) {
    unpacking.decompress = [&](const PackageReader::Entry& entry, const std::string& target) {
      files::CreateParentFolder(target);
      deCompressFunc(entry.data, target);
    };
  }
  unpacking.afterEntry = [](const PackageReader::Entry& entry) {
    if (entry.plainSize > kLargeEntry)
      Print("PackFolder:Unpack2() max file={},extra size={}", entry.path, entry.plainSize);
  };
  const Sums sums = unpacking.Run(upkfilepath);
  Print("PackFolder:Unpack2() upk size={},extra size={}", sums.stored, sums.plain);
}

void PackFolder::UnpackByMode(const std::string& mode, const std::string& upkfilepath, const std::string& outputpath,
                              const Progress& progress, Paths* filepaths, bool isOver) {
  if (mode == "lz4") {
    const auto decompress = [](ByteSpan data, int length, std::span<uint8_t> buffer) {
      LZ4Helper::DeCompress(data, length, buffer);
    };
    Unpack(upkfilepath, outputpath, progress, decompress, filepaths, isOver, false);
  } else if (mode == "LZMA") {
    const auto decompress = [](ByteSpan data, const std::string& path) { LZMAHelper::DeCompress(data, path); };
    Unpack2(upkfilepath, outputpath, progress, decompress, filepaths, isOver);
  } else {
    UnpackRAR(upkfilepath, outputpath, progress, filepaths, isOver, 1);
  }
}

}  // namespace kelt
