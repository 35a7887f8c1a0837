/*
 * Reads, writes, lists, copies and moves files by wrapping the files and paths helpers, which
 * report trouble by throwing. Most public methods run their work inside Logged, which turns an
 * Error into a log line and an empty result. The tree operations, ReplaceExt and the two
 * compression calls let it through, so their callers must catch. Text passes through DecodeText or
 * EncodeText on its way from or to raw bytes. No state is kept between calls.
 */
#include "app/util/file_tool.h"

#include "app/logger.h"
#include "app/util/compression_helpers.h"
#include "platform/base/byte_writer.h"
#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/base/text.h"
#include "platform/host/android_activity.h"

namespace kelt {
namespace {

constexpr std::string_view kUtf16Mark = "\xFF\xFE";

// A failure is logged, and gives false, none or 0.
template <class Operation>
auto Logged(Operation operation, std::string_view prefix = {}) -> decltype(operation()) {
  // The empty result is a value-initialized one of the operation's own return type, which is why
  // the lambdas return a bool, a number, a vector or an optional. Only Error is caught; other
  // exceptions pass through.
  try {
    return operation();
  } catch (const Error& error) {
    Logger::LogError("{}{}", prefix, error.what());
    return {};
  }
}

std::string ToAscii(std::string_view text) {
  std::string ascii;
  // The loop goes by code point and not by byte, so a character of several UTF-8 bytes becomes a
  // single '?': "añb" gives "a?b".
  for (const char32_t character : text::ToUtf32(text)) ascii += character < 0x80 ? static_cast<char>(character) : '?';
  return ascii;
}

std::string DecodeText(std::string_view content, TextEncoding encoding) {
  if (encoding == TextEncoding::Unicode && !content.starts_with(kUtf16Mark)) {
    // Content without the mark gets one here, so that FromFileContent is given the same bytes as
    // for a marked file.
    return text::FromFileContent(std::string(kUtf16Mark).append(content));
  }
  const std::string decoded = text::FromFileContent(content);
  return encoding == TextEncoding::ASCII ? ToAscii(decoded) : decoded;
}

Bytes EncodeText(std::string_view contents, TextEncoding encoding, bool startsFile) {
  if (encoding == TextEncoding::UTF8) return ToBytes(contents);
  if (encoding == TextEncoding::ASCII) return ToBytes(ToAscii(contents));
  ByteWriter writer;
  // The mark belongs only at the start of a file; in appended text it would end up in the middle.
  if (startsFile) writer.WriteText(kUtf16Mark);
  for (const char16_t unit : text::ToUtf16(contents)) writer.Write<uint16_t>(unit);
  return writer.Take();
}

void Write(std::string_view path, ByteSpan data, bool append) {
  if (append) {
    files::Append(path, data);
  } else {
    files::WriteWhole(path, data);
  }
}

void LogBadTextArguments(std::string_view path, std::optional<std::string_view> contents) {
  constexpr std::string_view kPrefix = "FileTool.WriteAllText(),args Error";
  // Empty contents are logged as an error too, but WriteAllText refuses only an empty path or
  // absent contents, so an empty text is still written.
  if (!path.empty() && contents && !contents->empty()) return;
  Logger::LogError("{} path:{},contents:{}", kPrefix, path, contents.value_or(""));
  if (path.empty()) Logger::LogError("{} (path.Length < 1)", kPrefix);
  if (!contents) Logger::LogError("{} (contents == null)", kPrefix);
  if (contents && contents->empty()) Logger::LogError("{} (contents.Length < 1)", kPrefix);
}

FileInfo InfoOf(std::string_view path, bool exists) {
  const std::string full = paths::Absolute(path);
  // The name is taken from the absolute path, so a relative one gets a real name as well. A folder
  // has length 0, and the caller says whether the entry exists.
  return {paths::FileName(full), full, files::IsFile(path) ? files::Size(path) : 0, exists};
}

void RefuseExisting(std::string_view path) {
  if (files::Exists(path)) Fail("{} already exists", path);
}

bool CopyExisting(std::string_view source, std::string_view target, bool overwrite) {
  // This comes before the look at the source, so the target's parent folder is made even when the
  // result is false.
  files::CreateParentFolder(target);
  if (!files::IsFile(source)) return false;
  // An occupied target throws, unlike a missing source, which gives false.
  if (!overwrite) RefuseExisting(target);
  files::Copy(source, target);
  return true;
}

void CheckTreeTransfer(std::string_view source, std::string_view target) {
  if (!files::IsFolder(source)) Fail("There is no folder {}", source);
  // The joined "x" makes a target equal to the source count as inside it, and the closing slash
  // keeps siblings apart: for source /a, target /a becomes /a/x and is refused, while /ab becomes
  // /ab/x and passes.
  if (paths::Join(paths::Absolute(target), "x").starts_with(text::TrimEnd(paths::Absolute(source), "/") + "/")) {
    Fail("The target {} lies inside the source {}", target, source);
  }
}

void MoveTree(const std::string& source, const std::string& target) {
  files::CreateFolder(target);
  for (const std::string& name : files::ListFiles(source)) {
    const std::string to = paths::Join(target, name);
    // The file already in the target steps aside first: with a.txt on both sides, the target ends
    // up with the moved a.txt and its own as a.txt.bak.
    if (files::IsFile(to)) files::Rename(to, to + ".bak");
    files::Rename(paths::Join(source, name), to);
  }
  for (const std::string& name : files::ListFolders(source)) {
    MoveTree(paths::Join(source, name), paths::Join(target, name));
  }
  // By now the files have been moved and each subfolder has removed itself in its own call, so the
  // source folder goes last. A failure on the way throws and leaves what has moved in the target.
  files::Remove(source);
}

void CopyTree(const std::string& source, const std::string& target) {
  files::CreateFolder(target);
  for (const std::string& name : files::ListFiles(source)) {
    // Folders merge, but a file that the target already has throws. What was copied before it
    // stays.
    CopyExisting(paths::Join(source, name), paths::Join(target, name), false);
  }
  for (const std::string& name : files::ListFolders(source)) {
    CopyTree(paths::Join(source, name), paths::Join(target, name));
  }
}

std::vector<std::string> MatchingFiles(std::string_view folder, std::string_view patterns, files::Depth depth) {
  const std::vector<std::string> names = files::ListFiles(folder, depth);
  std::vector<std::string> found;
  for (const std::string& pattern : text::Split(patterns, '|')) {
    for (const std::string& name : names) {
      // Only the file name is matched, not its folders. Results are grouped by pattern, and a file
      // that fits two is listed twice: a.txt for "*.txt|a.*".
      if (paths::MatchesPattern(paths::FileName(name), pattern)) found.push_back(paths::Join(folder, name));
    }
  }
  return found;
}

}  // namespace

std::optional<std::string> FileTool::ReadAllText(std::string_view path, TextEncoding encoding) {
  if (path.empty()) {
    Logger::LogError("FileTool.readAllText(),args Error");
    return std::nullopt;
  }
  const std::optional<Bytes> content = ReadBytesFromFile(path);
  return content ? std::optional(DecodeText(AsText(*content), encoding)) : std::nullopt;
}

std::optional<Bytes> FileTool::ReadBytesFromFile(std::string_view path) {
  if (path.empty()) Logger::LogError("FileTool.readBytesFromFile(),args Error");
  // A missing file gives none without a log line; a read that fails after this check is logged.
  if (!files::IsFile(path)) return std::nullopt;
  return Logged([&] { return std::optional(files::ReadBytes(path)); });
}

bool FileTool::WriteAllText(std::string_view path, std::optional<std::string_view> contents, TextEncoding encoding,
                            bool append) {
  LogBadTextArguments(path, contents);
  if (path.empty() || !contents) return false;
  try {
    // An append to a missing or empty file counts as the start of the file, since GetFileSize
    // gives 0 for both, and so UTF-16 text gets its mark there.
    Write(path, EncodeText(*contents, encoding, !append || GetFileSize(path) == 0), append);
    return true;
  } catch (const Error&) {
    return false;
  }
}

bool FileTool::WriteBytesToFile(std::string_view path, std::optional<ByteSpan> data, bool append) {
  if (path.empty() || !data) {
    Logger::LogError("FileTool.writeBytesToFile(),args Error");
    return false;
  }
  return Logged([&] {
    Write(path, *data, append);
    return true;
  });
}

bool FileTool::IsExistFile(std::string_view filePath, std::string_view androidPath) {
  // The disk answers when either the packaged path or the activity is lacking.
  if (androidPath.empty() || !AndroidActivity::current()) return files::IsFile(filePath);
  return AndroidActivity::Call<bool>("isAssetExists", androidPath);
}

bool FileTool::IsExistDirectory(std::string_view directoryPath) { return files::IsFolder(directoryPath); }

bool FileTool::IsAbsolutePath(std::string_view filePath) { return text::Contains(filePath, "://"); }

std::optional<FileInfo> FileTool::GetFileInfo(std::string_view path) {
  return Logged([&] {
    // Thrown inside Logged, so the caller gets none and the log gets the message. A missing file,
    // by contrast, gives an info with Exists false.
    if (path.empty()) Fail("The empty path names no file");
    return std::optional(InfoOf(path, files::IsFile(path)));
  });
}

int64_t FileTool::GetFileSize(std::string_view path) {
  return Logged([&] { return files::IsFile(path) ? files::Size(path) : 0; });
}

std::vector<std::string> FileTool::GetAllFilePaths(std::string_view dirPath, std::string_view searchPattern,
                                                   SearchOption searchOption) {
  if (files::IsFile(dirPath)) {
    // For a single file the pattern is plain text sought in the whole path, apart from a lone "*":
    // ".txt" finds "a/b.txt", but "*.txt" does not.
    if (searchPattern == "*" || text::Contains(dirPath, searchPattern)) return {std::string(dirPath)};
    return {};
  }
  const auto depth = searchOption == SearchOption::AllDirectories ? files::Depth::Recursive : files::Depth::TopOnly;
  return Logged([&] { return MatchingFiles(dirPath, searchPattern, depth); });
}

std::vector<std::string> FileTool::GetAllFilePaths(const std::vector<std::string>& dirPaths,
                                                   std::string_view searchPattern, SearchOption searchOption) {
  std::vector<std::string> all;
  for (const std::string& dirPath : dirPaths) {
    // A folder that fails adds nothing and does not stop the others. Overlapping folders give a
    // path more than once.
    for (std::string& path : GetAllFilePaths(dirPath, searchPattern, searchOption)) all.push_back(std::move(path));
  }
  return all;
}

bool FileTool::DeleteFile(std::string_view filePath) {
  return files::IsFile(filePath) && Logged([&] { return files::Remove(filePath); });
}

bool FileTool::DeleteDirectory(std::string_view directoryPath, bool recursive) {
  if (!files::IsFolder(directoryPath)) return false;
  return Logged([&] {
    if (recursive) return files::RemoveAll(directoryPath);
    // Without `recursive`, the listed files go first and then the folder itself; subfolders are
    // not walked.
    for (const std::string& name : files::ListFiles(directoryPath)) files::Remove(paths::Join(directoryPath, name));
    return files::Remove(directoryPath);
  });
}

bool FileTool::Copy(std::string_view sourcePath, std::string_view destPath, bool overwrite) {
  Logger::Log("FileTool:Copy() soucrePath:{},destPath:{},overwrite:{}", sourcePath, destPath,
              text::FromBool(overwrite));
  // This only adds a log line. CopyExisting finds the source missing again and gives the false.
  if (!files::IsFile(sourcePath)) Logger::Log("FileTool:Copy() soucrePath Is not ExistFile soucrePath:{}", sourcePath);
  return Logged([&] { return CopyExisting(sourcePath, destPath, overwrite); }, "FileTool: Copy() e:");
}

bool FileTool::CopyFullPath(std::string_view sourcePath, std::string_view destPath, bool overwrite) {
  return Logged([&] { return CopyExisting(paths::Absolute(sourcePath), paths::Absolute(destPath), overwrite); });
}

bool FileTool::Move(std::string_view sourcePath, std::string_view destPath) {
  if (!files::Exists(sourcePath)) return false;
  return Logged([&] {
    // An occupied target is reported by throwing, so it is logged, while a missing source returned
    // false above without a line.
    RefuseExisting(destPath);
    files::Rename(sourcePath, destPath);
    return true;
  });
}

std::optional<FileInfo> FileTool::CreateDirectory(std::string_view filePath) {
  const std::string folder = paths::Parent(filePath);
  // A bare name such as "c.txt" has no parent to create, and gives none like a folder that is
  // already there.
  if (folder.empty() || files::IsFolder(folder)) return std::nullopt;
  return Logged([&] {
    files::CreateFolder(folder);
    return std::optional(InfoOf(folder, true));
  });
}

void FileTool::ReplaceExt(std::string_view root, std::string_view old, std::string_view news) {
  Logger::Log("FileTool.replaceExt,root={},old={},news={}", root, old, news);
  if (!files::IsFolder(root)) Fail("There is no folder {}", root);
  // The whole list is gathered before the first rename, so a renamed file is not met again. A
  // rename that throws leaves the earlier ones done.
  for (const std::string& path : MatchingFiles(root, fmt::format("*.{}", old), files::Depth::Recursive)) {
    const std::string renamed = fmt::format("{}.{}", paths::WithoutExtension(path), news);
    // With equal extensions the name stays the same, and the file is left alone.
    if (renamed != path) files::Rename(path, renamed);
  }
}

void FileTool::MoveFolderTo(std::string_view directorySource, std::string_view directoryTarget) {
  CheckTreeTransfer(directorySource, directoryTarget);
  MoveTree(std::string(directorySource), std::string(directoryTarget));
}

void FileTool::CopyFolderTo(std::string_view directorySource, std::string_view directoryTarget) {
  // The check must come first. Copying /a to /a/b would create /a/b, find it among the folders of
  // /a, copy it to /a/b/b, and so on without end.
  CheckTreeTransfer(directorySource, directoryTarget);
  CopyTree(std::string(directorySource), std::string(directoryTarget));
}

void FileTool::Compress(std::string_view inpath, std::string_view outpath, CodeProgress* progress) {
  // Nothing is caught here, so the helper's exceptions reach the caller. The input's length, which
  // the helper returns, is dropped.
  LZMAHelper::Compress(inpath, outpath, progress);
}

void FileTool::DeCompressedBytesAndSave(std::string_view inpath, std::string_view outpath, CodeProgress* progress) {
  LZMAHelper::DeCompress(inpath, outpath, progress);
}

}  // namespace kelt
