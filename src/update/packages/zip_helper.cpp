/*
 * Packs bytes or files into ZIP archives and unpacks them again. The packing methods pass a
 * callback that adds the entries to ZipInMemory or ZipToFile, which own the output and finish the
 * archive. The single-entry readers go through AtFirstEntry, while ZipDecompress walks through all
 * entries. Failures leave as exceptions, so no method returns an error code.
 */
#include "update/packages/zip_helper.h"

#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/base/text.h"
#include "platform/base/zip_writer.h"
#include "update/packages/entry_target.h"

namespace kelt {
namespace {

constexpr const char* kSingleEntry = "___";
constexpr int kSmallest = 9;

using AddEntries = std::function<void(ZipWriter&)>;

Bytes ZipInMemory(const AddEntries& addEntries) {
  Bytes archive;
  // The writer hands over its output in blocks through a reference to `archive`, which must
  // therefore be declared first and outlive it.
  ZipWriter writer([&](ByteSpan block) { archive.insert(archive.end(), block.begin(), block.end()); }, kSmallest);
  addEntries(writer);
  writer.Finish();
  return archive;
}

void ZipToFile(std::string_view path, int level, const AddEntries& addEntries) {
  File archive(path, File::Mode::Replace);
  ZipWriter writer([&](ByteSpan block) { archive.Write(block); }, level);
  addEntries(writer);
  writer.Finish();
  // Must come after Finish, which completes the archive. An exception from adding entries or
  // finishing skips the commit.
  archive.Commit();
}

// The result refers to the caller's temporary, which lives only to the end of the full expression.
// Use it there and do not store it.
ArchiveReader& AtFirstEntry(ArchiveReader&& archive) {
  if (!archive.Next()) Fail("The ZIP archive has no entry");
  return archive;
}

}  // namespace

Bytes ZIPHelper::Compress(ByteSpan inData) {
  return ZipInMemory([&](ZipWriter& zip) { zip.Add(kSingleEntry, inData); });
}

Bytes ZIPHelper::Compress(std::string_view inpath) {
  return ZipInMemory([&](ZipWriter& zip) { zip.AddFile(kSingleEntry, inpath); });
}

int64_t ZIPHelper::Compress(std::string_view inpath, std::string_view outpath) {
  int64_t length = 0;
  ZipToFile(outpath, kSmallest, [&](ZipWriter& zip) { length = zip.AddFile(kSingleEntry, inpath); });
  return length;
}

Bytes ZIPHelper::DeCompress(ByteSpan inData, int sourcesSize) {
  if (sourcesSize < 0) Fail("A size cannot be {}", sourcesSize);
  // One spare byte shows an entry that is too long.
  Bytes content(size_t{1} + sourcesSize);
  if (AtFirstEntry(ArchiveReader(inData)).Read(content) == content.size()) {
    Fail("The ZIP entry is longer than {} bytes", sourcesSize);
  }
  content.pop_back();
  return content;
}

void ZIPHelper::DeCompress(ByteSpan inData, std::string_view outpath) {
  AtFirstEntry(ArchiveReader(inData)).ExtractTo(outpath);
}

void ZIPHelper::DeCompress(std::string_view inpath, std::string_view outpath) {
  AtFirstEntry(ArchiveReader(inpath)).ExtractTo(outpath);
}

void ZIPHelper::ZipCompress(const std::string& dir, const std::string& toFileName, const std::string& searchPattern,
                            int CompressionLevel) {
  if (!files::IsFolder(dir)) Fail("There is no folder {}", dir);
  // "*" also takes names without a dot.
  const std::string_view pattern = searchPattern == "*.*" ? std::string_view("*") : searchPattern;
  std::vector<std::string> matching;
  for (const std::string& name : files::ListFiles(dir, files::Depth::Recursive)) {
    // The pattern is held against the file name alone, so folders below `dir` need not match it.
    if (paths::MatchesPattern(paths::FileName(name), pattern)) matching.push_back(paths::Join(dir, name));
  }
  ZipCompress(dir, matching, toFileName, CompressionLevel);
}

void ZIPHelper::ZipCompress(const std::string& dir, const std::vector<std::string>& files,
                            const std::string& toFileName, int CompressionLevel) {
  // The closing "/" keeps a sibling out: "/a/bc/x" does not begin with "/a/b/".
  const std::string folder = paths::Join(paths::Absolute(dir), "/");
  // For `dir` "/a/b" the prefix is 4 long and "/a/b/c.txt" becomes "/c.txt"; for "/a/b/" it is 5
  // and the entry is "c.txt".
  const size_t prefixSize = folder.size() - (dir.ends_with('/') ? 0 : 1);
  ZipToFile(toFileName, CompressionLevel, [&](ZipWriter& zip) {
    for (const std::string& file : files) {
      const std::string path = paths::Absolute(file);
      // A file outside `dir` keeps its absolute path as its entry name.
      zip.AddFile(path.starts_with(folder) ? path.substr(prefixSize) : path, path);
    }
  });
}

void ZIPHelper::ZipDecompress(const std::string& zipFile, const std::string& targetPath) {
  ArchiveReader archive(zipFile);
  // Made before the loop, so that an archive without entries still leaves the folder.
  files::CreateFolder(targetPath);
  while (auto entry = archive.Next()) {
    // Must precede TargetOfEntry, which reads the name from the entry: "/c.txt" becomes "c.txt", a
    // path relative to `targetPath`.
    entry->name = text::TrimStart(entry->name, "/\\");
    const std::string target = TargetOfEntry(targetPath, *entry);
    entry->kind == ArchiveReader::Entry::Kind::Folder ? files::CreateFolder(target) : archive.ExtractTo(target);
  }
}

}  // namespace kelt
