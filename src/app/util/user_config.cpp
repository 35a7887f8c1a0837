#include "app/util/user_config.h"

#include "app/logger.h"
#include "app/util/io_stream.h"
#include "platform/base/log.h"
#include "platform/base/text.h"

namespace kelt {
namespace {

bool HasSeparator(std::string_view text) { return text.find_first_of(",:") != text.npos; }

}  // namespace

UserConfig::UserConfig() {
  std::string stored;
  if (const auto stream = IOStream::OpenStream(dbPath)) Guarded([&] { stored = stream->ReadString(); });
  for (const std::string& entry : text::Split(stored, ',')) {
    const std::vector<std::string> parts = text::Split(entry, ':');
    if (parts.size() == 2) configDic.try_emplace(parts[0], parts[1]);
  }
}

UserConfig& UserConfig::GetInstance() {
  static UserConfig config;
  return config;
}

std::string UserConfig::GetValue(const std::string& key) const {
  const auto found = configDic.find(key);
  return found == configDic.end() ? "" : found->second;
}

void UserConfig::SetConfig(const std::string& key, std::string value) {
  configDic.insert_or_assign(key, std::move(value));
}

void UserConfig::Save() const {
  std::vector<std::string> entries;
  for (const auto& [key, value] : configDic) {
    if (HasSeparator(key) || HasSeparator(value)) {
      Logger::LogError("UserConfig.Save() leaves out \"{}\": keys and values cannot contain \",\" or \":\"", key);
    } else {
      entries.push_back(key + ":" + value);
    }
  }
  if (const auto stream = IOStream::OpenStream(dbPath, FileMode::Create)) {
    stream->WriteString(text::Join(entries, ","), true);
    stream->Close();
  }
}

}  // namespace kelt
