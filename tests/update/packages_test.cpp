/*
 * Unpacks and builds packages in the modes rar, lz4, LZMA and zip, and compares the resulting
 * folders with the expected content. Unpack writes the package to `downloads`, unpacks it into
 * `cache` and gathers entry names and progress in the fixture. Both lists keep growing until a
 * test clears them. The cache is a folder inside `device`, so reading the whole of `device` also
 * reveals a file that has climbed out of the cache. The last tests cover stopping, zip files made
 * here, and calls to an external archiver.
 */
#include <gmock/gmock.h>
#include <sys/stat.h>

#include <map>

#include "app/util/compression_helpers.h"
#include "assets/asset_const.h"
#include "foreign_packages.h"
#include "platform/base/byte_writer.h"
#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/base/process.h"
#include "platform/base/text.h"
#include "support/temp_dir.h"
#include "update/packages/pack_folder.h"
#include "update/packages/rar_compress.h"
#include "update/packages/zip_helper.h"

namespace kelt::test {
namespace {

using namespace std::string_literals;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;
using Tree = std::map<std::string, std::string>;

// Maps each relative path to its content. Folders without files do not appear, so tests that care
// about them check separately.
Tree ReadTree(const std::string& folder) {
  Tree tree;
  for (const std::string& name : files::ListFiles(folder, files::Depth::Recursive)) {
    tree[name] = AsText(files::ReadBytes(paths::Join(folder, name)));
  }
  return tree;
}

Tree ForeignContent() {
  return {{"roles/hero.pakx", foreign::Hero()},
          {"roles/诗.txt", foreign::kPoem},
          {"resPackageCrcFiles", "roles/hero_7,roles/other_8"}};
}

// The stored size is written as given and not taken from the data, so a package can claim 10 bytes
// and hold 1. With a plain size the leading flag is true and that size follows the data; without
// one both are left out.
std::string OneEntryPackage(std::string_view path, int storedSize, std::string_view data,
                            std::optional<int> plainSize) {
  ByteWriter out;
  out.Write<bool>(plainSize.has_value());
  out.Write<int32_t>(1);
  out.WriteString(path);
  out.Write<int32_t>(storedSize);
  out.WriteText(data);
  if (plainSize) out.Write<int32_t>(*plainSize);
  return std::string(AsText(out.bytes()));
}

class Packages : public testing::Test {
 protected:
  // The level is static, so it stays off for tests that run later in the same process.
  Packages() { Logger::level = Logger::LogLevel::OFF; }

  void Unpack(const std::string& mode, std::string_view package, bool overwrite = true) {
    const auto note = [this](int64_t done, int64_t total) { progress.emplace_back(done, total); };
    PackFolder::UnpackByMode(mode, downloads.Write("package", package), cache, note, &entries, overwrite);
  }

  const std::vector<std::pair<std::string, std::string>> foreignPackages = {{"rar", foreign::Rar()},
                                                                            {"lz4", foreign::Lz4Package()},
                                                                            {"LZMA", foreign::LzmaPackage()},
                                                                            {"zip", foreign::Zip()}};
  TempDir downloads;
  TempDir device;
  // Built from `device`, which therefore has to be declared above it.
  const std::string cache = device / "cache/";
  std::vector<std::string> entries;
  std::vector<std::pair<int64_t, int64_t>> progress;
};

TEST_F(Packages, ReadsWhatOtherToolsWrote) {
  for (const auto& [mode, package] : foreignPackages) {
    SCOPED_TRACE(mode);
    files::RemoveAll(cache);
    entries.clear();
    progress.clear();
    Unpack(mode, package);
    EXPECT_EQ(ReadTree(cache), ForeignContent());
    EXPECT_EQ(entries.size(), 3);
    // Entry names are listed as the package spells them, with a leading backslash or slash, while
    // the files themselves land in the same place for all four kinds.
    EXPECT_EQ(entries[0], mode == "lz4"    ? "\\roles\\hero.pakx"
                          : mode == "LZMA" ? "/roles/hero.pakx"
                                           : "roles/hero.pakx");
    EXPECT_EQ(progress.size(), mode == "rar" || mode == "zip" ? 5 : 4);
    EXPECT_TRUE(std::ranges::is_sorted(progress));
    EXPECT_THAT(progress.back(), Pair(package.size(), package.size()));
  }
}

TEST_F(Packages, KeepsAndListsExistingFilesUnlessToldToOverwrite) {
  for (const auto& [mode, package] : foreignPackages) {
    SCOPED_TRACE(mode);
    files::RemoveAll(cache);
    entries.clear();
    device.Write("cache/roles/hero.pakx", "mine");
    Unpack(mode, package, false);
    EXPECT_EQ(device.Read("cache/roles/hero.pakx"), "mine");
    EXPECT_EQ(device.Read("cache/roles/诗.txt"), foreign::kPoem);
    // The file that was kept is listed too, so three entries are expected although one was not
    // written.
    EXPECT_EQ(entries.size(), 3);
    Unpack(mode, package, true);
    EXPECT_EQ(ReadTree(cache), ForeignContent());
  }
}

// Tries every length from 0 to one byte short of the whole. A cut may raise Error, but what is on
// the disk afterwards must be a subset of the right files with the right content.
TEST_F(Packages, ACutAnywhereNeverLeavesAWrongFileOrPassesForSuccess) {
  const Tree whole = ForeignContent();
  for (const auto& [mode, package] : foreignPackages) {
    for (size_t length = 0; length < package.size(); ++length) {
      SCOPED_TRACE(fmt::format("{} cut to {} of {}", mode, length, package.size()));
      files::RemoveAll(cache);
      try {
        Unpack(mode, package.substr(0, length));
        // Only a cut in an archive's trailer may go unnoticed.
        EXPECT_EQ(ReadTree(cache).size(), whole.size());
      } catch (const Error&) {
      }
      // Both maps are sorted and compared as pairs of name and content, so a file cut short fails
      // here just like one with a wrong name.
      EXPECT_TRUE(std::ranges::includes(whole, ReadTree(cache)));
    }
  }
}

TEST_F(Packages, HostileContentFailsAndWritesNothing) {
  std::string flipped = foreign::Rar();
  // One flipped bit, with the length unchanged, so the damage has to be found in the content
  // itself.
  flipped[100] ^= 0x10;
  const std::pair<std::string, std::string> cases[] = {
      {"rar", foreign::EscapingRar()},
      {"rar", foreign::LinkingTar()},
      {"rar", flipped},
      {"rar", "#mtree\nstolen type=file contents=/etc/passwd\n"},
      {"LZ4", foreign::Lz4Package()},
      {"lz4", OneEntryPackage("/../escaped", 1, "x", {})},
      {"LZMA", OneEntryPackage("\\a\\..\\..\\escaped", 1, "x", {})},
      {"lz4", OneEntryPackage("/short", 10, "x", {})},
      {"lz4", OneEntryPackage("/negative", -1, "", {})},
      {"lz4", OneEntryPackage("/negative", 2, "\x10x", -1)},
      {"lz4", OneEntryPackage("/overflow", 2, "\x10x", INT32_MAX - 100)},
      {"lz4", OneEntryPackage("/lying", 2, "\x10x", 900)},
      {"lz4", "\0\1\0\0\0\xff\xff\xff\xff\xff\xff"s},
  };
  for (const auto& [mode, package] : cases) {
    SCOPED_TRACE(testing::PrintToString(package));
    EXPECT_THROW(Unpack(mode, package), Error);
    // Reads `device` and not just the cache. Even the entries with a harmless name but a false
    // size must leave no partial file behind.
    EXPECT_THAT(ReadTree(device.path()), IsEmpty());
  }
  const std::string escaping = downloads.Write("escaping", foreign::EscapingRar());
  // The other ways to unpack are called directly, as they do not go through UnpackByMode and have
  // to refuse the same names themselves.
  EXPECT_THROW(PackFolder::UnpackZip(escaping, cache, {}, nullptr, true, 0), Error);
  EXPECT_THROW(ZIPHelper::ZipDecompress(escaping, cache), Error);
  const std::string compressed = downloads.Write("compressed", foreign::Lz4Package());
  EXPECT_THROW(PackFolder::Unpack(compressed, cache, {}, {}, nullptr, true, false), Error);
  EXPECT_THROW(PackFolder::Unpack2(compressed, cache, {}, {}, nullptr, true), Error);
  EXPECT_THAT(ReadTree(device.path()), IsEmpty());
}

TEST_F(Packages, WritesTheDocumentedBytes) {
  const std::string name(199, 'n');
  downloads.Write("in/" + name, "abc");
  downloads.Write("in/left.meta", "out");
  // The sum is 1 byte for the flag, 4 for the count, 2 for the length of the name, 200 for the
  // name with its slash, 4 for the size and 3 for the content, which is 214. The name has 199
  // letters because a length of 200 no longer fits in 7 bits and takes the two bytes C8 01.
  EXPECT_EQ(PackFolder::Pack(downloads / "in", downloads / "new/plain", {".meta"}, {}), 214);
  EXPECT_EQ(downloads.Read("new/plain"), "\0\1\0\0\0\xC8\x01/"s + name + "\3\0\0\0abc"s);
  // The flag decides, whatever the mode.
  Unpack("LZMA", downloads.Read("new/plain"));
  EXPECT_THAT(ReadTree(cache), ElementsAre(Pair(name, "abc")));

  // An empty filter matches every name, so nothing is left to pack. The result is 0 and no file is
  // created.
  EXPECT_EQ(PackFolder::Pack(downloads / "in", downloads / "none", {".meta", ""}, {}), 0);
  EXPECT_FALSE(files::Exists(downloads / "none"));
  EXPECT_THROW(PackFolder::Pack2(downloads / "in", downloads / "missing/package", {}, {}), Error);
}

TEST_F(Packages, BothVersionsCarryAFolderThereAndBack) {
  const std::string source = downloads / "in";
  downloads.Write("in/empty", "");
  downloads.Write("in/large", std::string(6'000'000, 'L'));
  // The full path of the source folder occurs again inside this file's path. Removing each
  // occurrence of it, and not just the leading one, would lose part of the name.
  downloads.Write("in" + source + "/repeats-the-folder", "r");
  PackFolder::Pack(source, downloads / "lz4", {}, [](ByteSpan content) { return LZ4Helper::Compress(content); });
  PackFolder::Pack2(source, downloads / "LZMA", {}, [](const std::string& path) { return LZMAHelper::Compress(path); });
  for (const std::string mode : {"lz4", "LZMA"}) {
    files::RemoveAll(cache);
    // Six million equal bytes must shrink below 100,000, which shows that the content was really
    // compressed and not just stored.
    EXPECT_LT(downloads.Read(mode).size(), 100'000);
    Unpack(mode, downloads.Read(mode));
    EXPECT_TRUE(ReadTree(cache) == ReadTree(source)) << mode;
  }
}

TEST_F(Packages, AStoppedExtractionEndsSilentlyAndAFinishedOneIsNotRepeated) {
  const std::string archive = downloads.Write("a.rar", foreign::Rar());
  RarCompress extraction;
  int reports = 0;
  extraction.DeCompress(
      archive, cache, [&](int64_t, int64_t) { ++reports, extraction.Stop(); }, 0, true, nullptr);
  EXPECT_EQ(reports, 1);
  EXPECT_EQ(ReadTree(cache), ForeignContent());
  files::RemoveAll(cache);
  // The same object has finished its work, so a second call leaves the emptied cache empty.
  extraction.DeCompress(archive, cache, {}, 0, true, nullptr);
  EXPECT_THAT(ReadTree(cache), IsEmpty());
  EXPECT_EQ(RarCompress::curCompressFile(), std::nullopt);
}

TEST_F(Packages, ZipArchivesKeepTheirFoldersAndAreReadByOtherTools) {
  const std::string archive = downloads.Write("a.zip", foreign::Zip());
  // One name is already in the list. It must not be added twice, and the new ones follow it.
  entries = {"roles/hero.pakx"};
  PackFolder::UnpackZip(
      archive, cache, [&](int64_t done, int64_t total) { progress.emplace_back(done, total); }, &entries, true, 0);
  EXPECT_EQ(ReadTree(cache), ForeignContent());
  EXPECT_TRUE(files::IsFolder(cache + "empty"));
  EXPECT_THAT(entries, ElementsAre("roles/hero.pakx", "roles/诗.txt", "resPackageCrcFiles"));
  EXPECT_THAT(progress.back(), Pair(3241, 3241));

  // The pattern picks the one .txt file, and an independent tool unpacks the result. The folder
  // "roles" must survive in the archive for the next check to find it.
  ZIPHelper::ZipCompress(cache, downloads / "texts.zip", "*.txt", 6);
  EXPECT_EQ(process::Run({"cmake", {"-E", "tar", "xf", "texts.zip"}, downloads.path()}).status, 0);
  EXPECT_THAT(ReadTree(downloads / "roles"), ElementsAre(Pair(testing::EndsWith(".txt"), foreign::kPoem)));

  // The folder is given without a trailing slash here. The pattern "*.*" must also take
  // resPackageCrcFiles, which has no dot, or the trees would differ.
  ZIPHelper::ZipCompress(device / "cache", downloads / "rooted.zip", "*.*", 0);
  ZIPHelper::ZipDecompress(downloads / "rooted.zip", device / "again");
  EXPECT_EQ(ReadTree(device / "again"), ForeignContent());
}

TEST_F(Packages, ASingleEntryZipHoldsExactlyItsContent) {
  const Bytes zip = ZIPHelper::Compress(AsBytes(foreign::Hero()));
  EXPECT_LT(zip.size(), 400);
  EXPECT_THAT(AsText(zip), testing::HasSubstr("___"));
  // The content has 3200 bytes. Asking for 3202 fills the last two with zeros, while 3199 is too
  // small and must raise an error instead of cutting the content.
  EXPECT_EQ(AsText(ZIPHelper::DeCompress(zip, 3202)), foreign::Hero() + "\0\0"s);
  EXPECT_THROW(ZIPHelper::DeCompress(zip, 3199), Error);

  // The result is the length of the plain text, 4, and not that of the zip file.
  EXPECT_EQ(ZIPHelper::Compress(downloads.Write("plain", "text"), downloads / "zip"), 4);
  ZIPHelper::DeCompress(downloads / "zip", downloads / "back");
  EXPECT_EQ(downloads.Read("back"), "text");
}

TEST_F(Packages, TheArchiverGetsEachNameAsOneArgumentAndItsFailureCounts) {
  // Puts a shell script in the archiver's place. Its file name contains a space, so a command line
  // joined without quoting would not find it.
  const auto standIn = [&](const std::string& script) {
    const std::string program = downloads.Write("the archiver", "#!/bin/sh\n" + script);
    chmod(program.c_str(), 0755);
    PackFolder::SetArchiverPath(program);
  };
  const std::string source = downloads / "my files";
  const std::string archive = downloads / "out put.rar";
  // A name that begins with a dash could be taken for an option. It is passed with its folder in
  // front, as the expected arguments show.
  downloads.Write("my files/-df", "");
  downloads.Write("my files/sub folder/a", "");

  // Writes each argument followed by "|" into the fourteenth, which is the archive's path, so a
  // name split at its space would appear as two. The braces matter: "$14" would mean the first
  // argument followed by a 4.
  standIn(R"(printf '%s|' "$@" > "${14}")");
  const int64_t length = PackFolder::PackRAR(source, archive, {});
  EXPECT_EQ(files::ReadText(archive),
            fmt::format("a|-afrar|-ep1|-o+|-ibck|-inul|-y|-mt10|-m3|-r|-x|-k|-s|{0}|{1}/sub folder|{1}/-df|", archive,
                        source));
  EXPECT_EQ(length, files::Size(archive));
  EXPECT_GT(PackFolder::PackZip(source, archive, {}), 0);
  EXPECT_THAT(files::ReadText(archive), testing::StartsWith("a|-afzip|"));
  EXPECT_EQ(PackFolder::PackRAR(source, archive, {""}), 0);

  standIn("exit 2");
  // The archive from the earlier calls still exists, so its size would be a wrong answer. The exit
  // status has to decide.
  EXPECT_EQ(PackFolder::PackRAR(source, archive, {}), 0);
}

}  // namespace
}  // namespace kelt::test
