#include "app/util/util.h"

#include <algorithm>
#include <cmath>

#include "app/app_const.h"
#include "app/lua/lua_client_vorn.h"
#include "app/util/convert.h"
#include "app/util/file_tool.h"
#include "net/accept_all_certificates_signed_with_a_specific_public_key.h"
#include "platform/base/application.h"
#include "platform/base/date_time.h"
#include "platform/base/device.h"
#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/base/random.h"
#include "platform/base/text.h"
#include "platform/base/time.h"
#include "platform/gui/events/ui_listener.h"
#include "platform/web/web_request.h"
#include "platform/world/content/resources.h"
#include "platform/world/content/scenes.h"

namespace kelt {
namespace {

std::vector<std::string> luaPaths;

std::string AppFolderName() { return text::ToLower(AppConst::AppName); }

}  // namespace

// Conversions.

int Util::Int(const reflect::Value& value) { return convert::To<int>(value); }

// The float is scaled as a double, so that 2.675f, which lies below the half, stays there.
float Util::Float(const reflect::Value& value) {
  const double single = static_cast<float>(convert::ToDouble(value));
  return static_cast<float>(std::nearbyint(single * 100) / 100);
}

int64_t Util::Long(const reflect::Value& value) {
  if (value.IsNil()) return 0;
  const std::optional<uint64_t> bits = text::ParseUint64(value.ToText(), 16);
  if (!bits) Fail("\"{}\" is not a hexadecimal number", value.ToText());
  return static_cast<int64_t>(*bits);
}

int Util::Random(int min, int max) { return kelt::Random::shared().Range(min, max); }

float Util::Random(float min, float max) { return kelt::Random::shared().Range(min, max); }

// Time.

int64_t Util::GetTime() { return DateTime::UnixMilliseconds(); }

int64_t Util::GetTimeStamp() {
  return std::chrono::round<std::chrono::seconds>(Time::WallClock().time_since_epoch()).count();
}

double Util::GetTimeStampMs() { return static_cast<double>(GetTime()) / 1000; }

std::string Util::GetCurrTime() { return DateTime::Now().Format("HH:mm:ss.fff"); }

bool Util::IsDaylight() { return DateTime::Now().daylightSaving; }

// The environment.

int Util::GetPlatForm() { return static_cast<int>(Application::platform()); }
bool Util::isApplePlatform() { return Application::platform() == Platform::Ios; }
bool Util::NetAvailable() { return Application::reachability() != Reachability::NotReachable; }
bool Util::IsWifi() { return Application::reachability() == Reachability::LocalNetwork; }
bool Util::isLogin() { return Scenes::activeSceneName() == "login"; }
bool Util::isMain() { return Scenes::activeSceneName() == "main"; }
bool Util::isFight() { return Scenes::activeSceneName() == "fight"; }

void Util::ClearMemory() {
  Resources::UnloadUnusedAssets();
  LuaMachine::CollectGarbage();
}

std::string Util::GetLocalIP() {
  using Kind = NetworkInterface::Kind;
  std::string address;
  for (const NetworkInterface& network : Device::networkInterfaces()) {
    const bool outward = network.kind == Kind::Wireless || network.kind == Kind::Ethernet;
    if (outward && network.up && !network.ipv4Addresses.empty()) address = network.ipv4Addresses.front();
  }
  return address;
}

int Util::CheckRuntimeFile() {
  if (!Application::isEditor()) return 0;
  if (!files::IsFile(Application::dataPath() + "/StreamingAssets/files.txt")) return -1;
  return files::ListFiles(AppConst::LuaWrapPath()).empty() ? -2 : 0;
}

// Paths.

std::string Util::DataPath() {
  if (Application::isMobilePlatform()) return Application::persistentDataPath() + "/" + AppFolderName() + "/";
  if (Application::platform() == Platform::Web) return "c:/" + AppFolderName() + "/";
  return Application::streamingAssetsPath() + "/";
}

std::string Util::AppContentPath() {
  const char* const scheme = Application::platform() == Platform::Android ? "jar:file://" : "";
  const std::string& folder = Application::streamingAssetsPath();
  return (folder.starts_with(scheme) ? folder : scheme + folder) + "/";
}

std::string Util::LuaPath(std::string name) {
  if (text::ToLower(name).ends_with(".lua")) name.erase(name.rfind('.'));
  return Application::dataPath() + "/Resources/" + text::ReplaceAll(name, ".", "/") + ".lua";
}

std::string Util::SearchLuaPath(const std::string& fileName) {
  std::string candidate = fileName;
  for (const std::string& folder : luaPaths) {
    candidate = folder + fileName;
    if (files::IsFile(candidate)) break;
  }
  return candidate;
}

void Util::AddLuaPath(std::string path) {
  if (std::ranges::count(luaPaths, path) > 0) return;
  luaPaths.push_back(path.ends_with('/') ? path : path + "/");
}

void Util::RemoveLuaPath(const std::string& path) {
  if (const auto found = std::ranges::find(luaPaths, path); found != luaPaths.end()) luaPaths.erase(found);
}

std::string Util::GetFileText(std::string_view path) { return files::ReadText(path); }

void Util::PrintDataToTxt(std::string_view data, std::string_view path) {
  if (Application::isEditor()) FileTool::WriteAllText(path, data);
}

// Glue.

void Util::Log(std::string_view message) { kelt::Log::Write(LogKind::Log, message); }
void Util::LogWarning(std::string_view message) { kelt::Log::Write(LogKind::Warning, message); }
void Util::LogError(std::string_view message) { kelt::Log::Write(LogKind::Error, message); }

void Util::AddClick(const Ref<SceneObject>& go, std::function<void()> action) {
  if (!action) return;
  // A script's handler leaves with its machine.
  const LuaFunction script = reflect::ScriptFunctionOf(action);
  UiListener::Get(go)->onClick.Add(
      nullptr, [action = std::move(action)](const Ref<SceneObject>&) { action(); },
      script ? std::optional(script.script()->lifetime()) : std::nullopt);
}

void Util::CallMethod(std::string_view module, std::string_view func, std::vector<reflect::Value> args) {
  LuaClientVorn::CallLuaFunction(text::ReplaceAll(fmt::format("{}.{}", module, func), "(Clone)", ""), args);
}

void Util::AddCertificatesSignedWithASpecificPublicKey(WebRequest& request) {
  static const auto handler = std::make_shared<AcceptAllCertificatesSignedWithASpecificPublicKey>();
  request.SetCertificateHandler(handler);
}

}  // namespace kelt
