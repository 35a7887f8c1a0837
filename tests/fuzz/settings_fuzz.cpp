// The two files of small values that a device keeps between runs: the settings store and the scripts' user settings.
// Whatever they hold, a value that is set must read back, and what is saved must read back the same after a restart.

#include <cstdlib>

#include "app/util/user_config.h"
#include "fuzz/fuzz_target.h"
#include "platform/base/application.h"
#include "platform/base/files.h"
#include "platform/base/settings_store.h"

namespace kelt::fuzz {

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

void Store(FuzzInput& input) {
  files::WriteWhole(SettingsStore::path(), input.TakeSized());
  SettingsStore::Reload();
  const std::string key(input.TakeText());
  (void)SettingsStore::GetInt(key);
  (void)SettingsStore::GetFloat(key);
  (void)SettingsStore::GetString(key);
  const std::string text(input.TakeText());
  const int number = input.Number<int32_t>();
  SettingsStore::SetString(key + "s", text);
  SettingsStore::SetInt(key + "i", number);
  SettingsStore::Save();
  SettingsStore::Reload();
  Require(SettingsStore::GetString(key + "s") == text);
  Require(SettingsStore::GetInt(key + "i") == number);
}

void User(FuzzInput& input) {
  files::WriteWhole(paths::Join(Application::persistentDataPath(), UserConfig::dbPath), input.TakeSized());
  UserConfig first;
  first.SetConfig(std::string(input.TakeText()), std::string(input.TakeText()));
  first.Save();
  UserConfig second;
  // Entries that the format cannot hold are left out when saving, so only the other way round must hold.
  for (const auto& [key, value] : second.configDic) Require(first.GetValue(key) == value);
}

}  // namespace

void Setup() { ConfigureApplication(); }

void Run(FuzzInput& input) {
  if (input.Byte() % 2 == 0) {
    Store(input);
  } else {
    User(input);
  }
  RequireConfined({});
}

std::vector<Bytes> MakeSeeds() {
  SettingsStore::SetInt("LOCAL_SHOW_VERSION", 5);
  SettingsStore::SetFloat("volume", 0.75f);
  SettingsStore::SetString("name", "Ríona");
  SettingsStore::Save();
  const Bytes store = ReadAndRemove(SettingsStore::path());
  UserConfig config;
  config.SetConfig("music", "on");
  config.SetConfig("quality", "2");
  config.Save();
  const Bytes user = ReadAndRemove(paths::Join(Application::persistentDataPath(), UserConfig::dbPath));
  return {SeedBuilder(0).Sized(store).Sized("volume").Sized("text").Raw(Bytes{1, 2, 3, 4}).Build(),
          SeedBuilder(1).Sized(user).Sized("music").Sized("off").Build()};
}

}  // namespace kelt::fuzz
