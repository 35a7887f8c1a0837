#include "app/util/compression_helpers.h"
#include "app/util/file_tool.h"
#include "app/util/local_prefs.h"
#include "app/util/user_config.h"
#include "platform/reflect/registry.h"

namespace kelt {
namespace {

using Text = std::optional<std::string_view>;
using Encoding = std::optional<TextEncoding>;

void DescribeLocalPrefs(reflect::Registry& types) {
  types.Class<LocalPrefs>("LocalPrefs")
      .Method("GetInt", WithDefaults(&LocalPrefs::GetInt, 0))
      .Method("GetFloat", WithDefaults(&LocalPrefs::GetFloat, 0))
      .Method("GetString", WithDefaults(&LocalPrefs::GetString, ""))
      .Method("SetInt", &LocalPrefs::SetInt)
      .Method("SetFloat", &LocalPrefs::SetFloat)
      .Method("SetString", &LocalPrefs::SetString)
      .Method("HasKey", &LocalPrefs::HasKey)
      .Method("DeleteKey", &LocalPrefs::DeleteKey)
      .Method("DeleteAll", &LocalPrefs::DeleteAll)
      .Method("Save", &LocalPrefs::Save);
}

void DescribeUserConfig(reflect::Registry& types) {
  types.Class<UserConfig>("UserConfig")
      .Constant("dbPath", UserConfig::dbPath)
      .Field("configDic", &UserConfig::configDic)
      .Method("GetInstance", &UserConfig::GetInstance)
      .Method("GetValue", &UserConfig::GetValue)
      .Method("SetConfig", &UserConfig::SetConfig)
      .Method("Save", &UserConfig::Save);
}

void DescribeFileArguments(reflect::Registry& types) {
  types.Enum<TextEncoding>(
      "TextEncoding",
      {{"UTF8", TextEncoding::UTF8}, {"ASCII", TextEncoding::ASCII}, {"Unicode", TextEncoding::Unicode}});
  types.Enum<SearchOption>("SearchOption", {{"TopDirectoryOnly", SearchOption::TopDirectoryOnly},
                                            {"AllDirectories", SearchOption::AllDirectories}});
  types.Class<FileInfo>("FileInfo")
      .Property("Name", &FileInfo::Name)
      .Property("FullName", &FileInfo::FullName)
      .Property("Length", &FileInfo::Length)
      .Property("Exists", &FileInfo::Exists);
  types.Class<CodeProgress>("CodeProgress")
      .Constructor<CodeProgress::ProgressDelegate>()
      .Field("m_ProgressDelegate", &CodeProgress::m_ProgressDelegate)
      .Method("SetProgress", &CodeProgress::SetProgress)
      .Method("SetProgressPercent", &CodeProgress::SetProgressPercent);
}

// A nil path is the empty one, which the operations refuse in their own words.
void DescribeFileTool(reflect::Registry& types) {
  using Path = std::string_view;
  static constexpr SearchOption kDeep = SearchOption::AllDirectories;
  types.Class<FileTool>("Core.FileTool")
      .Constant("utf8", FileTool::utf8)
      .Method("ReadAllText",
              [](Text path, Encoding encoding) {
                return FileTool::ReadAllText(path.value_or(""), encoding.value_or(FileTool::utf8));
              })
      .Method("ReadBytesFromFile", [](Text path) { return FileTool::ReadBytesFromFile(path.value_or("")); })
      .Method("WriteAllText",
              [](Text path, Text contents, Encoding encoding, std::optional<bool> append) {
                return FileTool::WriteAllText(path.value_or(""), contents, encoding.value_or(FileTool::utf8),
                                              append.value_or(false));
              })
      .Method("WriteBytesToFile",
              [](Text path, std::optional<ByteSpan> data, std::optional<bool> append) {
                return FileTool::WriteBytesToFile(path.value_or(""), data, append.value_or(false));
              })
      .Method("GetFileContent", WithDefaults(&FileTool::GetFileContent, ""))
      .Method("IsExistFile",
              [](Text path, Text androidPath) {
                return FileTool::IsExistFile(path.value_or(""), androidPath.value_or(""));
              })
      .Method("GetAllFilePaths",
              WithDefaults(Overload<Path, Path, SearchOption>(&FileTool::GetAllFilePaths), "*", kDeep),
              WithDefaults(Overload<const std::vector<std::string>&, Path, SearchOption>(&FileTool::GetAllFilePaths),
                           "*", kDeep))
      .Method("DeleteDirectory", WithDefaults(&FileTool::DeleteDirectory, true))
      .Method("Copy", WithDefaults(&FileTool::Copy, true))
      .Method("CopyFullPath", WithDefaults(&FileTool::CopyFullPath, true))
      .Method("ReadBytesByAllFiles", &FileTool::ReadBytesByAllFiles)
      .Method("IsExistDirectory", &FileTool::IsExistDirectory)
      .Method("IsAbsolutePath", &FileTool::IsAbsolutePath)
      .Method("GetFileInfo", &FileTool::GetFileInfo)
      .Method("GetFileSize", &FileTool::GetFileSize)
      .Method("DeleteFile", &FileTool::DeleteFile)
      .Method("CreateDirectory", &FileTool::CreateDirectory)
      .Method("Move", &FileTool::Move)
      .Method("ReplaceExt", &FileTool::ReplaceExt)
      .Method("MoveFolderTo", &FileTool::MoveFolderTo)
      .Method("Compress", &FileTool::Compress)
      .Method("DeCompressedBytesAndSave", &FileTool::DeCompressedBytesAndSave)
      .Internal()
      .Method("CopyFolderTo", &FileTool::CopyFolderTo);
}

}  // namespace

void DescribeStorage(reflect::Registry& types) {
  DescribeLocalPrefs(types);
  DescribeUserConfig(types);
  DescribeFileArguments(types);
  DescribeFileTool(types);
}

}  // namespace kelt
