#include <algorithm>

#include "app/game_config.h"
#include "app/util/util.h"
#include "platform/base/application.h"
#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/base/log.h"
#include "platform/base/text.h"
#include "platform/reflect/class.h"

namespace kelt {
namespace {

constexpr std::string_view kKeyWord = "LanguageId";

std::vector<std::function<void()>> _languageLoadCallback;

void AddOnce(std::vector<std::string>& entries, std::string entry) {
  if (std::ranges::find(entries, entry) == entries.end()) entries.push_back(std::move(entry));
}

LanguageData ParseEntry(std::string_view entry, std::string_view separator) {
  const std::vector<std::string> parts = text::Split(entry, separator);
  if (parts.size() < 2) Fail("The launcher text \"{}\" lacks \"{}\"", entry, separator);
  const std::optional<LanguageId> id = reflect::ParseEnum<LanguageId>(text::Trim(parts[0]));
  if (!id) Fail("\"{}\" is not the name of a launcher text", parts[0]);
  return {*id, parts[1]};
}

std::string Unquoted(const std::string& value) {
  const size_t first = value.find('\'');
  const size_t last = value.rfind('\'');
  if (first == last) Fail("The launcher text {} does not stand in single quotes", value);
  return value.substr(first + 1, last - first - 1);
}

// From the first key to the end of the line of the last.
std::string_view LauncherSection(std::string_view file) {
  // ASCII only, so that offsets stay the same.
  std::string folded(file);
  std::ranges::transform(folded, folded.begin(), [](char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; });
  const std::string word = text::ToLower(kKeyWord);
  const size_t first = folded.find(word);
  if (first == folded.npos) return {};
  const size_t lineEnd = folded.find('\n', folded.rfind(word));
  return file.substr(first, lineEnd == folded.npos ? lineEnd : lineEnd + 1 - first);
}

// Keys and values in turn, from lines such as ['LanguageId/Launcher/Notice']='Hello',
std::vector<std::string> SplitIntoKeysAndValues(std::string_view section) {
  constexpr std::string_view kCut = "U|=|U";
  std::string marked(section);
  for (const std::string_view border : {",\r\n[", ",\n[", "]="}) marked = text::ReplaceAll(marked, border, kCut);
  return text::Split(marked, kCut);
}

std::optional<std::string> NameInKey(const std::string& key) {
  std::vector<std::string> fields = text::Split(key, '/');
  if (fields.size() < 3) return std::nullopt;
  if (const size_t quote = fields[2].rfind('\''); quote != std::string::npos) fields[2].erase(quote, 1);
  return fields[2];
}

std::string ProjectTextFile(Language language) {
  const std::string folder = language == Language::CN ? "" : text::ToLower(reflect::EnumName(language)) + "/";
  return fmt::format("{}/LuaCfg/Config/{}lang.lua", Application::dataPath(), folder);
}

}  // namespace

std::string GameConfig::GetLanguageById(LanguageId id) const {
  constexpr std::string_view kPrefix = "public string GetLanguageById(LanguageId id) id : ";
  const auto found = _languageDic.find(id);
  if (found == _languageDic.end()) {
    Logger::Log("{}{} no in _languageDic", kPrefix, reflect::EnumName(id));
    return {};
  }
  Logger::Log("{}{} content:{}", kPrefix, reflect::EnumName(id), found->second);
  return found->second;
}

void GameConfig::SetLanCfg(const OrderedMap<std::string, std::string>& cfg) {
  LanguageStrList.clear();
  for (const auto& [key, value] : cfg) AddOnce(LanguageStrList, key + langueListFlag + Util::UnicodeDecode(value));
}

void GameConfig::GetLanguageConfigInFile() {
  if (instance()->useLocalAssets) LanguageStrList = GetLanaguegStrList();
  LoadCfgToLanguageConfigInFile();
}

void GameConfig::LoadCfgToLanguageConfigInFile() {
  _languageDic.clear();
  LanguageConfig config{.language = languageType, .fonts = {"HWKT", "YaHei"}};
  for (const std::string& entry : LanguageStrList) config.datas.push_back(ParseEntry(entry, langueListFlag));
  _curConfig = std::move(config);
  for (const LanguageData& data : _curConfig.datas) {
    const std::string text = Unquoted(data.value);
    if (_languageDic.try_emplace(data.id, text).first->second != text) {
      Fail("The launcher text {} is given twice", reflect::EnumName(data.id));
    }
  }
}

std::vector<std::string> GameConfig::GetLanaguegStrList() const {
  const std::string path = ProjectTextFile(languageType);
  if (!files::IsFile(path)) {
    Log::Warning("There is no {}: the launcher keeps the texts of the scene", path);
    return LanguageStrList;
  }
  const std::string file = files::ReadText(path);
  const std::vector<std::string> pieces = SplitIntoKeysAndValues(LauncherSection(file));
  std::vector<std::string> entries;
  for (size_t i = 0; i + 1 < pieces.size(); i += 2) {
    if (!text::Contains(pieces[i], kKeyWord)) continue;
    if (const std::optional<std::string> name = NameInKey(pieces[i])) {
      AddOnce(entries, *name + langueListFlag + pieces[i + 1]);
    } else {
      Log::Error("{}: the key {} has fewer than three fields", path, pieces[i]);
    }
  }
  return entries;
}

void GameConfig::AddLanguageLoadCallback(std::function<void()> action) {
  if (action) _languageLoadCallback.push_back(std::move(action));
}

void GameConfig::CallLanguageLoadCallback() {
  for (const auto& action : std::exchange(_languageLoadCallback, {})) Guarded(action);
}

}  // namespace kelt
