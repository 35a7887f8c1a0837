/*
 * Fetches a JSON list of loading backgrounds and keeps it by game id in one shared instance.
 * LoadConfig requests the text and repeats failed requests, ParsingConfigBgInfo fills the map from
 * the answer, and GetGameBgInfo looks up the running game there. Until a load has succeeded, the
 * lookup may find nothing.
 */
#include "app/app_config_info.h"

#include "app/engine.h"
#include "app/game_config.h"
#include "app/logger.h"
#include "net/http_loader.h"
#include "platform/base/application.h"
#include "platform/base/error.h"
#include "platform/base/json.h"
#include "platform/base/text.h"
#include "platform/reflect/registry.h"
#include "platform/web/web_request.h"
#include "sdk/sdk_helper.h"

namespace kelt {
namespace {

// The count belongs to the shared instance and is not reset between loads. The first and second
// failures repeat the request and the third reports false; after that, a failure in any later load
// is reported at once.
constexpr int kMostErrors = 3;

// Servers send these as numbers or as texts.
int IntegerAt(const Json& entry, std::string_view name) {
  // Going through text lets 7 and "7" both give 7.
  const std::optional<int> number = text::ParseInt(entry.At(name).ToText());
  if (!number) Fail("The app configuration's \"{}\" is not an integer", name);
  return *number;
}

}  // namespace

std::string LoadBgInfo::ToString() const { return fmt::format("id = {},type = {},path = {}", Id, type, res); }

void LoadBgInfo::print(std::string_view tag) const { Logger::Log("LoadBgInfo:print() tag:{}", tag); }

AppConfigInfo& AppConfigInfo::Instance() {
  static AppConfigInfo info;
  return info;
}

void AppConfigInfo::LoadConfig(const std::string& url, AppConfigCom com) {
  Logger::Log("AppConfigInfo LoadConfig url={}", url);
  Engine::instance()->httpLoader().Loader(url, [url, com](const std::shared_ptr<WebRequest>& request) {
    Logger::Log("AppConfigInfo LoadConfig url");
    AppConfigInfo& self = Instance();
    bool success = false;
    if (request->failed() || request->text().empty()) {
      Logger::LogError("AppConfigInfo LoadConfig error={},url:{}", request->error(), url);
      // The return leaves the report to the repeated request; without it, com would run more than
      // once.
      if (++self.m_errorCount < kMostErrors) return self.LoadConfig(url, com);
    } else {
      // An answer that arrives but does not parse is reported as a failure and not requested
      // again.
      success = Guarded([&] { self.ParsingConfigBgInfo(request->text()); });
    }
    if (com) com(success);
  });
}

void AppConfigInfo::ParsingConfigBgInfo(const std::string& content) {
  Logger::Log("AppConfigInfo ParsingConfigInfo content={}", content);
  // Cleared before parsing, so a bad document also drops the entries of the load before it.
  m_LoadBagRes.clear();
  const Json document = Json::Parse(content);
  // No list means no backgrounds, which still counts as success.
  if (!document["l"].IsArray()) return;
  for (const Json& entry : document["l"].AsArray()) {
    const LoadBgInfo info{IntegerAt(entry, "vuq_id"), IntegerAt(entry, "vuq_type"), entry.At("vuq_route").ToText()};
    // With ids 1, 2, 1 the third entry fails the load, and the first two stay in the map.
    if (!m_LoadBagRes.try_emplace(info.Id, info).second) Fail("The app configuration lists game {} twice", info.Id);
  }
}

std::optional<LoadBgInfo> AppConfigInfo::GetGameBgInfo() const {
  // An editor takes the id from the game configuration, other builds take it from the SDK.
  const int gameId = Application::isEditor() ? GameConfig::instance()->gameID : SDKHelper::instance()->GetGameId();
  const auto found = m_LoadBagRes.find(gameId);
  return found == m_LoadBagRes.end() ? std::nullopt : std::optional(found->second);
}

// A friend of AppConfigInfo, which lets it register the private parser and fields.
void DescribeAppConfigInfo(reflect::Registry& types) {
  types.Class<LoadBgInfo>("LoadBgInfo")
      .Method("New",
              [](int id, int type, std::string res) {
                return LoadBgInfo{id, type, std::move(res)};
              })
      .Field("ID", &LoadBgInfo::Id)
      .Property("Type", &LoadBgInfo::type)
      .Property("Path", &LoadBgInfo::res)
      .Method("ToString", &LoadBgInfo::ToString)
      .Method("print", &LoadBgInfo::print);
  types.Class<AppConfigInfo>("AppConfigInfo")
      .Internal()
      .Property("Instance", &AppConfigInfo::Instance)
      .Method("LoadConfig", &AppConfigInfo::LoadConfig)
      .Method("GetGameBgInfo", &AppConfigInfo::GetGameBgInfo)
      .Method("ParsingConfigBgInfo", &AppConfigInfo::ParsingConfigBgInfo)
      .Field("m_LoadBagRes", &AppConfigInfo::m_LoadBagRes)
      .Field("m_errorCount", &AppConfigInfo::m_errorCount);
}

}  // namespace kelt
