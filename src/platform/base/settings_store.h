#pragma once

#include <string>
#include <string_view>

namespace kelt {

/// Small values that survive a restart, kept in one file of the persistent data folder. A key holds one kind of value;
/// reading it as another kind gives the fallback. A damaged file is logged and read as empty. Main thread only.
class SettingsStore {
 public:
  static int GetInt(std::string_view key, int fallback = 0);
  static float GetFloat(std::string_view key, float fallback = 0);
  static std::string GetString(std::string_view key, std::string_view fallback = {});

  static void SetInt(std::string_view key, int value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);

  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();

  /// Replaces the file when something has changed. A failure is logged, and the changes wait for the next call.
  static void Save();
  /// Forgets unsaved changes and reads the file again, as a new start would.
  static void Reload();

  static std::string path();
};

}  // namespace kelt
