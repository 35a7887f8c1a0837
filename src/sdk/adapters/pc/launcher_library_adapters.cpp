#include "sdk/adapters/pc/launcher_library_adapters.h"

#include <algorithm>
#include <utility>

#include "platform/base/application.h"
#include "platform/base/text.h"
#include "platform/web/web_request.h"
#include "sdk/adapters/pc/launch_data.h"
#include "sdk/sdk_helper.h"

namespace kelt {
namespace {

constexpr int kGameType = 2;

int HeightOf(WindowHandle window) { return WindowManager::instance().RectOf(window).value_or(WindowRect()).height(); }

std::string Field(const Json& role, std::string_view name) { return EscapeField(role.At(name).ToText()); }

}  // namespace

void LauncherLibraryAdapter::Connect() {
  if (std::exchange(isInit, true)) return;
  zorbHWnd = GetProcessWnd();
  if (!zorbHWnd) return Log::Error("Lost Game Window !!!");
  if (!Guarded([&] { library_.emplace("DravikGameEngine"); })) return;
  if (!library_->Attach(channel_.gameKey, kGameType, zorbHWnd)) return Log::Error("GameEngine_GetInterface_f  Fail!!!");
  FindHostWindow();
  const std::optional<std::string> parameters = library_->Parameters();
  if (!parameters) return Log::Error("IGetGameParam_f  Fail!!!");
  ReadParameters(*parameters);
}

void LauncherLibraryAdapter::FindHostWindow() {
  const auto namesHost = [](const std::string& argument) { return text::Contains(argument, "-parent"); };
  if (std::ranges::none_of(Application::arguments(), namesHost)) return;
  parentHwnd = WindowManager::instance().ParentOf(zorbHWnd);
  const int height = HeightOf(parentHwnd);
  oh = height < 3 ? height : 1;
  WindowManager::instance().Repaint(parentHwnd);
}

void LauncherLibraryAdapter::ReadParameters(const std::string& text) {
  for (const std::string& piece : text::Split(text, '&')) {
    const size_t equals = piece.find('=');
    if (equals == piece.npos) return Log::Error("A launcher parameter has no value");
    if (!param.emplace(text::Trim(piece.substr(0, equals)), text::Trim(piece.substr(equals + 1))).second) {
      return Log::Error("A launcher parameter is given twice");
    }
  }
  sdkExt = GetMeta("sign");
}

bool LauncherLibraryAdapter::KnowsAccount() const {
  if (param.contains("uid") && param.contains("skey")) return true;
  Log::Warning("The launcher named no account; nothing is sent");
  return false;
}

void LauncherLibraryAdapter::Update() {
  if (t1 > 0 && parentHwnd && HeightOf(parentHwnd) != oh && --t1 == 0) FitWindow();
}

void LauncherLibraryAdapter::FitWindow() const {
  if (!parentHwnd) return;
  WindowManager& windows = WindowManager::instance();
  if (const auto host = windows.RectOf(parentHwnd)) windows.Move(zorbHWnd, 0, 0, host->width(), host->height());
}

std::string LauncherLibraryAdapter::CallStringMethod(const std::string& /*className*/, const std::string& methodName,
                                                     const std::string& /*json*/) {
  if (methodName == "UpdateWindows") FitWindow();
  return {};
}

std::string LauncherLibraryAdapter::GetSdkExtension() {
  Connect();
  return sdkExt;
}

std::string LauncherLibraryAdapter::GetMeta(const std::string& key) { return param.contains(key) ? param.at(key) : ""; }

void LauncherLibraryAdapter::AutoLogin() {
  Connect();
  Log::Warning("SDKParent.AutoLogin()");
  FitWindow();
  ReportLogin(!sdkExt.empty());
}

void LauncherLibraryAdapter::LoginOut() {
  Connect();
  SDKParent::LoginOut();
  Application::Quit();
}

void LauncherLibraryAdapter::Mmai(const std::string& mmaiData) {
  Connect();
  if (!KnowsAccount()) return;
  const Json order = Json::Parse(mmaiData);
  library_->ShowPayWindow({
      .userId = param.at("uid"),
      .serverKey = "S" + param.at("skey"),
      .amount = order.At("price").ToText(),
      .roleId = order.At("roleId").ToText(),
      .productId = order.At("itemId").ToText(),
      .orderId = order.At("cpOrderId").ToText(),
      .payKey = order.At("extension").ToText(),
  });
}

void LauncherLibraryAdapter::SubmitExtraData(const std::string& data, int type) {
  Connect();
  if (type != SDKHelper::TYPE_ENTER_GAME && type != SDKHelper::TYPE_CREATE_ROLE) return;
  FitWindow();
  if (!KnowsAccount()) return;
  const Json role = Json::Parse(data);
  ServicePost(type == SDKHelper::TYPE_ENTER_GAME ? LoginReport(role) : NewRoleReport(role), "")->Send();
}

std::string LauncherLibraryAdapter::LoginReport(const Json& role) const {
  return fmt::format("{}&level={}&ip={}&map_id=0", ReportAddress("login", role), Field(role, "roleLevel"),
                     GetLocalIP());
}

std::string LauncherLibraryAdapter::NewRoleReport(const Json& role) const {
  const std::string roleName = EscapeField(GetUnicode(role.At("roleName").ToText()));
  return fmt::format("{}&rolename={}&channel={}&poster=0&site=0&ip={}&prof={}", ReportAddress("create_role", role),
                     roleName, channel_.subChannelId, GetLocalIP(), Field(role, "careerId"));
}

std::string LauncherLibraryAdapter::ReportAddress(std::string_view kind, const Json& role) const {
  const std::string server = "S" + EscapeField(param.at("skey"));
  return fmt::format("{}?interface={}&gname={}&gid={}&sid={}&oldsid={}&user={}&roleid={}&dept=38&time={}",
                     ServiceAddress("/t/gameinfo/log"), kind, channel_.gameKey, channel_.reportId, server, server,
                     EscapeField(param.at("uid")), Field(role, "roleID"), RoundedUnixTime());
}

}  // namespace kelt
