#include "app/util/compression_helpers.h"
#include "platform/base/error.h"
#include "platform/base/files.h"
#include "programs/kelt-tool/command_line.h"
#include "programs/kelt-tool/commands.h"
#include "update/packages/pack_folder.h"
#include "update/packages/zip_helper.h"

namespace kelt {
namespace {

struct PackageOptions {
  std::string folder;
  std::string package;
  std::string mode = "lz4";
  std::vector<std::string> excludes;
  std::string archiver;
  bool store = false;
  bool keep = false;
};

int64_t PackVersion1(const PackageOptions& options) {
  PackFolder::CompressBytes compress;
  if (!options.store) compress = [](ByteSpan content) { return LZ4Helper::Compress(content); };
  return PackFolder::Pack(options.folder, options.package, options.excludes, compress);
}

int64_t PackVersion2(const PackageOptions& options) {
  PackFolder::CompressFile compress;
  if (!options.store) compress = [](const std::string& path) { return LZMAHelper::Compress(path); };
  return PackFolder::Pack2(options.folder, options.package, options.excludes, compress);
}

int64_t PackZip(const PackageOptions& options) {
  if (!options.archiver.empty()) return PackFolder::PackZip(options.folder, options.package, options.excludes);
  PackFolder::Paths files = PackFolder::FilesToPack(options.folder, options.excludes);
  if (files.empty()) return 0;
  for (std::string& file : files) file = paths::Join(options.folder, file);
  ZIPHelper::ZipCompress(options.folder + "/", files, options.package, options.store ? 0 : 9);
  return files::Size(options.package);
}

int64_t Pack(const PackageOptions& options) {
  PackFolder::SetArchiverPath(options.archiver);
  files::CreateParentFolder(options.package);
  if (options.mode == "lz4") return PackVersion1(options);
  if (options.mode == "LZMA") return PackVersion2(options);
  if (options.mode == "zip") return PackZip(options);
  if (options.mode == "rar") return PackFolder::PackRAR(options.folder, options.package, options.excludes);
  Fail("there is no mode \"{}\"", options.mode);
}

void Unpack(const PackageOptions& options) {
  PackFolder::Paths entries;
  PackFolder::UnpackByMode(options.mode, options.package, options.folder, {}, &entries, !options.keep);
  for (const std::string& entry : entries) fmt::print("{}\n", entry);
}

}  // namespace

void AddPackageCommands(CommandLine& commands) {
  static PackageOptions options;
  const std::string modes = "lz4 (version 1), LZMA (version 2), zip or rar";

  commands.Add("pack", "Pack a folder into a resource package or an archive")
      .Argument("FOLDER", options.folder, "What to pack")
      .Argument("PACKAGE", options.package, "The file to write")
      .Option("--mode", options.mode, modes)
      .Option("--exclude", options.excludes, "An extension to leave out, with its dot")
      .Option("--archiver", options.archiver, "The outside archiver, which rar needs; it packs every file")
      .Flag("--store", options.store, "Do not compress")
      .Run([] {
        if (Pack(options) == 0) Fail("nothing of {} was packed", options.folder);
      });

  commands.Add("unpack", "Unpack a resource package or an archive, and list its files")
      .Argument("PACKAGE", options.package, "The file to read")
      .Argument("FOLDER", options.folder, "Where to write")
      .Option("--mode", options.mode, modes)
      .Flag("--keep", options.keep, "Leave existing files as they are")
      .Run([] { Unpack(options); });
}

}  // namespace kelt
