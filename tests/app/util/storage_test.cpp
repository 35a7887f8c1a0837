#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/app_test.h"
#include "app/util/compression_helpers.h"
#include "app/util/file_tool.h"
#include "app/util/io_stream.h"
#include "app/util/local_prefs.h"
#include "app/util/user_config.h"
#include "app/util/util.h"
#include "platform/base/crypto.h"
#include "platform/base/files.h"
#include "platform/host/desktop_activity.h"

namespace kelt::test {
namespace {

using namespace std::string_literals;
using ::testing::ElementsAre;

class StorageTest : public ::testing::Test {
 protected:
  void SetUp() override { Application::Configure({.dataPath = folder / "app", .persistentDataPath = folder / "data"}); }

  TempDir folder;
  LogCapture log;
};

// Another run of the client, which saves without pause until it is killed.
[[noreturn]] void SaveForEver(int run, int readyPipe) {
  LocalPrefs::Reload();
  Util::SetInt("run" + std::to_string(run), run);
  for (int i = 0;; ++i) {
    Util::SetString("large", std::string(200'000, static_cast<char>('a' + i % 26)));
    if (i == run && write(readyPipe, "!", 1) != 1) _exit(1);
  }
}

TEST_F(StorageTest, SettingsOutliveRunsThatAreKilledWhileSaving) {
  constexpr int kRuns = 12;
  for (int run = 0; run < kRuns; ++run) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) SaveForEver(run, ready[1]);
    close(ready[1]);
    char mark;
    EXPECT_EQ(read(ready[0], &mark, 1), 1);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    close(ready[0]);
  }
  LocalPrefs::Reload();
  for (int run = 0; run < kRuns; ++run) EXPECT_EQ(Util::GetInt("run" + std::to_string(run), -1), run);
  EXPECT_EQ(Util::GetString("large").size(), 200'000u);
}

TEST_F(StorageTest, UserSettingsKeepTheirFormatAndLeaveOutWhatItCannotHold) {
  const std::string name = "data/User/user_config.bytes";
  folder.Write(name, "\x11\0\0\0x:1:2,a:1,a:2,b:2old tail,c:3"s);
  UserConfig settings;
  EXPECT_EQ(settings.GetValue("c"), "");
  settings.SetConfig("url", "http://a");
  settings.SetConfig("k,admin", "1");
  settings.Save();
  EXPECT_EQ(folder.Read(name), "\x07\0\0\0a:1,b:2"s);
  EXPECT_EQ(log.errors().size(), 2u);

  for (const std::string& damaged : {"\xff\xff\xff\x7f"
                                     "a:1"s,
                                     "\xff\xff\xff\xff"
                                     "a:1"s,
                                     "\x01"s}) {
    folder.Write(name, damaged);
    EXPECT_TRUE(UserConfig().configDic.empty());
  }
}

TEST_F(StorageTest, AStreamReadsAValueThatFillsItsFile) {
  IOStream::OpenStream("/deep/number")->WriteInt(0x01020304);
  EXPECT_EQ(folder.Read("data/deep/number"), "\4\3\2\1");
  const auto stream = IOStream::OpenStream("/deep/number");
  EXPECT_EQ(stream->ReadInt(), 0x01020304);
  EXPECT_EQ(stream->ReadInt(), 0);
  EXPECT_EQ(IOStream::OpenStream("/deep/number/below"), nullptr);
}

TEST_F(StorageTest, TextWritesRefuseNoneAndAcceptEmpty) {
  const std::string path = folder / "new/a.txt";
  EXPECT_EQ(FileTool::ReadAllText(path), std::nullopt);
  for (const char* text : {"龙", "!"}) EXPECT_TRUE(FileTool::WriteAllText(path, text, TextEncoding::Unicode, true));
  EXPECT_FALSE(FileTool::WriteAllText(path, std::nullopt));
  EXPECT_FALSE(FileTool::WriteBytesToFile(path, std::nullopt));
  EXPECT_EQ(folder.Read("new/a.txt"), "\xFF\xFE\x99\x9F!\0"s);
  EXPECT_EQ(FileTool::ReadAllText(path), "龙!");
  EXPECT_TRUE(FileTool::WriteAllText(path, ""));
  EXPECT_EQ(FileTool::ReadAllText(path), "");
}

TEST_F(StorageTest, CopiesAndMovesReportWhatDidNotHappen) {
  const std::string a = folder.Write("a.txt", "a"), b = folder.Write("b.txt", "b"), missing = folder / "missing";
  EXPECT_FALSE(FileTool::Copy(missing, b) || FileTool::CopyFullPath(missing, b) || FileTool::Move(missing, b));
  EXPECT_FALSE(FileTool::Copy(a, b, false) || FileTool::Move(a, b));
  FileTool::ReplaceExt(folder.path(), "txt", "txt");
  EXPECT_EQ(folder.Read("a.txt") + folder.Read("b.txt"), "ab");

  folder.Write("tree/own.txt", "");
  folder.Write("tree/sub/kept.txt", "");
  EXPECT_FALSE(FileTool::DeleteDirectory(folder / "tree", false));
  EXPECT_THAT(files::ListFiles(folder / "tree", files::Depth::Recursive), ElementsAre("sub/kept.txt"));
}

TEST_F(StorageTest, FoldersMergeWithBackupsButNeverIntoThemselves) {
  folder.Write("from/a.txt", "new");
  folder.Write("from/sub/b.json", "b");
  folder.Write("from2/a.txt", "old");
  folder.Write("from2/a.txt.bak", "older");
  for (const char* inside : {"from", "from/sub/deeper", "from2/../from/x"}) {
    EXPECT_THROW(FileTool::MoveFolderTo(folder / "from", folder / inside), Error) << inside;
    EXPECT_THROW(FileTool::CopyFolderTo(folder / "from/", folder / inside), Error) << inside;
  }
  FileTool::MoveFolderTo(folder / "from", folder / "from2");
  EXPECT_FALSE(files::Exists(folder / "from"));
  EXPECT_EQ(folder.Read("from2/a.txt") + folder.Read("from2/a.txt.bak"), "newold");
  EXPECT_THAT(FileTool::GetAllFilePaths(folder / "from2", "*.json|*.txt"),
              ElementsAre(folder / "from2/sub/b.json", folder / "from2/a.txt"));
}

TEST_F(StorageTest, OnlyAnActivityAnswersForPackagedPaths) {
  const std::string onDisk = folder.Write("a.pakx", "");
  EXPECT_TRUE(FileTool::IsExistFile(onDisk, "and/a.pakx"));
  DesktopActivity::Install();
  EXPECT_FALSE(FileTool::IsExistFile(onDisk, "and/a.pakx"));
}

Bytes Sample() {
  std::string text;
  for (int i = 0; i < 200; ++i) text += "kelt ";
  return ToBytes(text);
}

TEST_F(StorageTest, ReadsWhatOtherCompressorsWrote) {
  // From `xz --format=lzma`, with the size in four bytes; `gzip`, with a padded tail; and the block of `lz4 -l`.
  const Bytes lzma = crypto::FromHex(
      "5d00008000"
      "e8030000"
      "00359949dc2b6750bbd4b864007b94aa2bffffe24e8000");
  const Bytes gzip = crypto::FromHex(
      "1f8b0800000000000003cb4ecd2951c81e25468951623813008e3247fde8030000"
      "000000");
  const Bytes lz4 = crypto::FromHex("5f6b656c74200500ffffffce506b656c7420");
  EXPECT_EQ(LZMAHelper::DeCompress(lzma, 1000), Sample());
  EXPECT_EQ(GZIPHelper::DeCompress(gzip, 1000), Sample());
  EXPECT_EQ(LZ4Helper::DeCompress(lz4, 1000), Sample());
  EXPECT_EQ(LZ4Helper::DeCompress(lz4, 0), Sample());

  for (const int size : {999, -1}) {
    EXPECT_THROW(LZMAHelper::DeCompress(lzma, size), Error);
    EXPECT_THROW(GZIPHelper::DeCompress(gzip, size), Error);
    EXPECT_THROW(LZ4Helper::DeCompress(lz4, size), Error);
  }
  EXPECT_THROW(LZ4Helper::DeCompress(lz4, 1001), Error);
  const std::string kept = folder.Write("kept", "old");
  EXPECT_THROW(LZMAHelper::DeCompress(ByteSpan(lzma).first(14), kept), Error);
  EXPECT_EQ(folder.Read("kept"), "old");
}

TEST_F(StorageTest, WritesExactContainersAndRefusesSizesThatDoNotFit) {
  EXPECT_EQ(crypto::ToHex(ByteSpan(LZMAHelper::Compress(Sample())).subspan(5, 4)), "e8030000");
  EXPECT_THAT(crypto::ToHex(GZIPHelper::Compress(Sample())), ::testing::EndsWith("8e3247fde8030000"));
  for (const Bytes& content : {Sample(), Bytes()}) {
    FileTool::Compress(folder.Write("plain", content), folder / "new/packed");
    FileTool::DeCompressedBytesAndSave(folder / "new/packed", folder / "back");
    EXPECT_EQ(ToBytes(folder.Read("back")), content);
  }

  File(folder / "sparse", File::Mode::Write).Resize(int64_t{1} << 31);
  EXPECT_THROW(LZMAHelper::Compress(folder / "sparse", folder / "huge"), Error);
  EXPECT_FALSE(files::Exists(folder / "huge"));
}

}  // namespace
}  // namespace kelt::test
