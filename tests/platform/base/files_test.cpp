/*
 * Checks path handling, file operations and the settings store, using a temporary folder wherever
 * the disk is touched. The path tests work on text alone. The file tests cover replacing, listing,
 * failures and the package addresses of several platforms. The settings tests first point
 * Application at their own folder, because the store takes its file's place from there, and then
 * use Save and Reload to tell what is on disk from what is only in memory.
 */
#include "platform/base/files.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <functional>

#include "platform/base/application.h"
#include "platform/base/error.h"
#include "platform/base/settings_store.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace kelt::test {
namespace {

using namespace std::string_literals;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

TEST(Paths, TakesNamesApart) {
  EXPECT_EQ(paths::Join("a/", "/b"), "a/b");
  EXPECT_EQ(paths::Join("/", "b"), "/b");
  // A backslash separates folders too, and only the last extension is removed.
  EXPECT_EQ(paths::Stem("a\\b.tar.gz"), "b.tar");
  EXPECT_EQ(paths::Extension("a.d/b"), "");
  EXPECT_EQ(paths::Parent("/a"), "/");
  EXPECT_EQ(paths::Parent("a"), "");
  EXPECT_EQ(paths::Absolute("/a/./b/../c/"), "/a/c");
  // The question mark stands for a whole character, here three bytes of UTF-8. The star must also
  // give up its first try at "a." and reach on to "a.b.".
  EXPECT_TRUE(paths::MatchesPattern("a.b.中xt", "*.?xt*"));
  EXPECT_FALSE(paths::MatchesPattern("a.txt2", "*.txt"));
}

TEST(Paths, ConfinedJoinNeverLeavesItsFolder) {
  // Two dots are refused only as a complete folder name, so "..a" and "b..pakx" are ordinary
  // names.
  EXPECT_EQ(paths::JoinConfined("/cache", "gui\\..a/b..pakx"), "/cache/gui/..a/b..pakx");
  // A name that climbs out only on balance, such as a/../../b, is refused like a plain "..". The s
  // suffix keeps the zero byte inside the last name.
  for (const std::string& name :
       {""s, ".."s, "../a"s, "a/../../b"s, "a\\..\\..\\b"s, "/etc"s, "\\a"s, "c:a"s, "a\0b"s}) {
    EXPECT_THROW(paths::JoinConfined("/cache", name), Error) << name;
  }
}

TEST(Files, AReplacementShowsOnlyOnceCommitted) {
  const TempDir dir;
  files::WriteWhole(dir / "a/b.txt", "old");
  {
    // The block ends without a commit, so the new content is thrown away, and until then readers
    // still see "old".
    File abandoned(dir / "a/b.txt", File::Mode::Replace);
    abandoned.Write(AsBytes("half"));
    EXPECT_EQ(dir.Read("a/b.txt"), "old");
  }
  // "er" lands after "old", which makes "older" below and shows that the abandoned "half" left no
  // trace.
  files::Append(dir / "a/b.txt", "er");
  files::Copy(dir / "a/b.txt", dir / "c/d");
  // Like the write and the copy before it, this creates the missing parent folder, here "0".
  files::Rename(dir / "c", dir / "0/c");
  EXPECT_EQ(dir.Read("0/c/d"), "older");
  // The exact list also shows that the abandoned replacement left no temporary file. Names are
  // relative to the folder and sorted.
  EXPECT_THAT(files::ListFiles(dir.path(), files::Depth::Recursive), ElementsAre("0/c/d", "a/b.txt"));
  EXPECT_THAT(files::ListFolders(dir.path() + "/"), ElementsAre("0", "a"));
}

TEST(Files, FailuresNameThePath) {
  const TempDir dir;
  const std::string file = dir.Write("file", "abc");
  EXPECT_THAT([&] { files::ReadBytes(dir / "none"); }, ThrowsMessage<Error>(HasSubstr("none: No such file")));
  EXPECT_THROW(files::ReadBytes(dir.path()), Error);
  // The system would stop at the zero byte and open "file" itself, so the name must be refused
  // beforehand.
  EXPECT_THROW(files::ReadBytes(file + "\0.png"s), Error);
  EXPECT_THROW(files::WriteWhole(file + "/below", "x"), Error);
  // Asks a file of 3 bytes for 2^50, which has to end in an Error and not in an attempt to reserve
  // that much.
  EXPECT_THROW(File(file, File::Mode::Read).ReadExactly(size_t{1} << 50), Error);
  // A folder is an error, whereas a missing file is merely reported with false.
  EXPECT_THROW(files::Remove(dir.path()), Error);
  EXPECT_FALSE(files::Remove(dir / "none"));
}

TEST(Files, EveryPlatformsPackageAddressLeadsToTheSameFile) {
  const TempDir dir;
  // The text begins with a UTF-8 byte order mark, which ReadText leaves out of "v1".
  const std::string file = dir.Write("my app/StreamingAssets/and/v.txt", "\xef\xbb\xbfv1");
  const std::string data = dir / "my app";
  for (const Platform platform : {Platform::Windows, Platform::Android, Platform::Ios}) {
    Application::Configure({.platform = platform, .dataPath = data + "/"});
    EXPECT_EQ(files::ReadText(Application::streamingAssetsPath() + "/and/v.txt"), "v1");
  }
  // "assets" inside the package and "Raw" both stand for StreamingAssets. The last address also
  // has an escaped space and a query, which must be decoded and cut off.
  for (const std::string& address : {"jar:file://" + data + "!/assets/and/v.txt", "file://" + data + "/Raw/and/v.txt",
                                     "file:///" + file, "file://" + dir / "my%20app/Raw/and/v.txt?t=1"}) {
    EXPECT_EQ(files::Locate(address), file);
  }
  // Only a complete folder name is replaced, so "Rawhide" is left as it is.
  EXPECT_EQ(files::Locate(data + "/Rawhide"), data + "/Rawhide");
}

TEST(SettingsStore, KeepsSavedValuesByKind) {
  const TempDir dir;
  Application::Configure({.persistentDataPath = dir.path()});
  SettingsStore::SetFloat("n", 0.5f);
  // A key holds one value of one kind: the int replaces the float, and GetFloat then returns its
  // default, 7.
  SettingsStore::SetInt("n", -3);
  SettingsStore::SetFloat("f", 0.1f);
  SettingsStore::SetString("s", "\xff\0"s);
  SettingsStore::Save();
  SettingsStore::SetInt("unsaved", 1);
  // Reads the file again and drops what was set after the last Save.
  SettingsStore::Reload();
  EXPECT_EQ(SettingsStore::GetInt("n"), -3);
  EXPECT_EQ(SettingsStore::GetFloat("n", 7), 7);
  EXPECT_EQ(SettingsStore::GetFloat("f"), 0.1f);
  EXPECT_EQ(SettingsStore::GetString("s"), "\xff\0"s);
  EXPECT_FALSE(SettingsStore::HasKey("unsaved"));
}

// The file is taken away after each save: only a real change may bring it back.
TEST(SettingsStore, WritesOnlyWhenAValueChanges) {
  const TempDir dir;
  Application::Configure({.persistentDataPath = dir.path()});
  SettingsStore::SetInt("i", 1);
  SettingsStore::SetString("s", "text");
  // Returns whether Save wrote a file, since remove reports false when there is none, and clears
  // it away for the next check.
  const auto saved = [] {
    SettingsStore::Save();
    return std::filesystem::remove(SettingsStore::path());
  };
  ASSERT_TRUE(saved());
  const std::pair<const char*, std::function<void()>> cases[] = {
      {"the same int", [] { SettingsStore::SetInt("i", 1); }},
      {"the same text", [] { SettingsStore::SetString("s", "text"); }},
      {"an absent key deleted", [] { SettingsStore::DeleteKey("absent"); }},
  };
  for (const auto& [what, action] : cases) {
    action();
    EXPECT_FALSE(saved()) << what;
  }
  // The order matters: "s" must still exist when it is deleted, and "i" must remain so that
  // DeleteAll has something to remove. An equal number of another kind counts as a change.
  const std::pair<const char*, std::function<void()>> changes[] = {
      {"another kind", [] { SettingsStore::SetFloat("i", 1); }},
      {"another text", [] { SettingsStore::SetString("s", "other"); }},
      {"a key deleted", [] { SettingsStore::DeleteKey("s"); }},
      {"all deleted", [] { SettingsStore::DeleteAll(); }},
  };
  for (const auto& [what, action] : changes) {
    action();
    EXPECT_TRUE(saved()) << what;
  }
  SettingsStore::DeleteAll();
  EXPECT_FALSE(saved()) << "an empty store cleared";
}

TEST(SettingsStore, ADamagedFileIsLoggedAndReadAsEmpty) {
  const TempDir dir;
  Application::Configure({.persistentDataPath = dir.path()});
  SettingsStore::SetString("key", "value");
  SettingsStore::Save();
  const Bytes good = files::ReadBytes(SettingsStore::path());
  // Tries one flipped bit in each byte and also the file cut before that byte. The first cut
  // leaves an empty file, which counts as damaged too.
  for (size_t i = 0; i < good.size(); ++i) {
    Bytes flipped = good;
    flipped[i] ^= 0x40;
    for (const ByteSpan damaged : {ByteSpan(flipped), ByteSpan(good).first(i)}) {
      // A new capture for each attempt, so an earlier error cannot satisfy the check.
      const LogCapture log;
      files::WriteWhole(SettingsStore::path(), damaged);
      SettingsStore::Reload();
      EXPECT_FALSE(SettingsStore::HasKey("key"));
      EXPECT_TRUE(log.Contains(LogKind::Error, "is damaged"));
    }
  }
}

}  // namespace
}  // namespace kelt::test
