#include "platform/base/settings_store.h"

#include <map>
#include <variant>

#include "platform/base/application.h"
#include "platform/base/byte_reader.h"
#include "platform/base/byte_writer.h"
#include "platform/base/crypto.h"
#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/base/log.h"

namespace kelt {
namespace {

// The file is binary because scripts store any bytes in strings. It holds the magic, the CRC-32 of the rest, and for
// each entry the key, the index of its kind and the value.
constexpr std::string_view kMagic = "KSET";

using Value = std::variant<int, float, std::string>;
using Values = std::map<std::string, Value, std::less<>>;

struct Store {
  std::string path;
  Values values;
  bool changed = false;
};

Value ReadValue(ByteReader& reader) {
  switch (reader.Read<uint8_t>()) {
    case 0:
      return reader.Read<int32_t>();
    case 1:
      return reader.Read<float>();
    case 2:
      return reader.ReadString();
    default:
      Fail("unknown kind of value");
  }
}

Values Decode(ByteSpan content) {
  ByteReader file(content);
  if (file.ReadText(kMagic.size()) != kMagic) Fail("not a settings file");
  const auto checksum = file.Read<uint32_t>();
  const ByteSpan body = file.ReadRest();
  if (crypto::Crc32(body) != checksum) Fail("wrong checksum");

  Values values;
  for (ByteReader entries(body); !entries.atEnd();) {
    std::string key = entries.ReadString();
    values[std::move(key)] = ReadValue(entries);
  }
  return values;
}

Bytes Encode(const Values& values) {
  ByteWriter body;
  for (const auto& [key, value] : values) {
    body.WriteString(key);
    body.Write<uint8_t>(value.index());
    if (const auto* integer = std::get_if<int>(&value)) body.Write<int32_t>(*integer);
    if (const auto* number = std::get_if<float>(&value)) body.Write<float>(*number);
    if (const auto* text = std::get_if<std::string>(&value)) body.WriteString(*text);
  }
  ByteWriter file;
  file.WriteText(kMagic);
  file.Write<uint32_t>(crypto::Crc32(body.bytes()));
  file.WriteBytes(body.bytes());
  return file.Take();
}

Values Load(const std::string& path) {
  try {
    if (files::Exists(path)) return Decode(files::ReadBytes(path));
  } catch (const Error& error) {
    Log::Error("The settings file {} is damaged and is read as empty: {}", path, error.what());
  }
  return {};
}

// Follows the persistent data folder when that is configured anew.
Store& TheStore() {
  static Store store;
  if (std::string path = SettingsStore::path(); path != store.path) store = {path, Load(path)};
  return store;
}

template <class T>
T Get(std::string_view key, T fallback) {
  const Values& values = TheStore().values;
  const auto found = values.find(key);
  const T* value = found == values.end() ? nullptr : std::get_if<T>(&found->second);
  return value ? *value : fallback;
}

// Storing what is already there changes nothing, so that a start which only confirms its settings writes no file.
void Put(std::string_view key, Value value) {
  Store& store = TheStore();
  const auto found = store.values.find(key);
  if (found != store.values.end() && found->second == value) return;
  store.values.insert_or_assign(std::string(key), std::move(value));
  store.changed = true;
}

}  // namespace

int SettingsStore::GetInt(std::string_view key, int fallback) { return Get(key, fallback); }
float SettingsStore::GetFloat(std::string_view key, float fallback) { return Get(key, fallback); }

std::string SettingsStore::GetString(std::string_view key, std::string_view fallback) {
  return Get(key, std::string(fallback));
}

void SettingsStore::SetInt(std::string_view key, int value) { Put(key, value); }
void SettingsStore::SetFloat(std::string_view key, float value) { Put(key, value); }
void SettingsStore::SetString(std::string_view key, std::string_view value) { Put(key, std::string(value)); }

bool SettingsStore::HasKey(std::string_view key) { return TheStore().values.contains(key); }
void SettingsStore::DeleteKey(std::string_view key) {
  Store& store = TheStore();
  if (const auto found = store.values.find(key); found != store.values.end()) {
    store.values.erase(found);
    store.changed = true;
  }
}

void SettingsStore::DeleteAll() {
  Store& store = TheStore();
  store.changed |= !store.values.empty();
  store.values.clear();
}

void SettingsStore::Save() {
  Store& store = TheStore();
  if (!store.changed || store.path.empty()) return;
  store.changed = !Guarded([&] { files::WriteWhole(store.path, Encode(store.values)); });
}

void SettingsStore::Reload() {
  Store& store = TheStore();
  store.values = Load(store.path);
  store.changed = false;
}

std::string SettingsStore::path() {
  const std::string& folder = Application::persistentDataPath();
  return folder.empty() ? "" : paths::Join(folder, "settings.store");
}

}  // namespace kelt
