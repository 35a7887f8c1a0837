// The channel's messages: a name, "::" and the content. The last part of a message may itself hold "::".

#include <string_view>
#include <utility>

#include "app/engine.h"
#include "app/log_help.h"
#include "app/logger.h"
#include "platform/base/application.h"
#include "platform/base/error.h"
#include "platform/base/json.h"
#include "platform/base/log.h"
#include "platform/base/text.h"
#include "sdk/mask_secrets.h"
#include "sdk/reconnect_hold.h"
#include "sdk/run_action.h"
#include "sdk/sdk_helper.h"
#include "update/version_mgr.h"

namespace kelt {
namespace {

constexpr int kOnDemandSplit = 2;

// Splits a message once for all handlers. "msg_common::assetpack::{...}" has the name
// "msg_common", the content "assetpack" and the remainder "{...}".
struct Message {
  explicit Message(const std::string& text) : parts(text::Split(text, SDKHelper::MSG_GAP)) {}

  // Needs at least one part. OnMessage turns empty text away before it builds a Message.
  const std::string& name() const { return parts[0]; }
  std::string content() const { return parts.size() > 1 ? parts[1] : ""; }

  /// Everything after the second separator.
  std::string Remainder() const {
    if (parts.size() < 3) Fail("it has no third part");
    // Joining restores separators that belonged to the text: "a::b::c::d" yields "c::d", so JSON
    // with "::" inside a string survives the split.
    return text::Join(std::span(parts).subspan(2), SDKHelper::MSG_GAP);
  }

  std::vector<std::string> parts;
};

// Keeps a bad message from the channel from breaking the caller. Only Error is caught. The
// handlers read the parts they need before they act on them, so a dropped message leaves no
// half-done change.
void DropIfMalformed(const Message& message, void (*handle)(const Message&)) {
  try {
    handle(message);
  } catch (const Error& error) {
    Log::Warning("SDKHelper: dropped a \"{}\" message: {}", message.name(), error.what());
  }
}

// "MSG_SEND_TO_SERVER::login::{"a":"1"}" sends the event "login" with a = "1". Values are turned
// into text, whatever their JSON type.
void SendEventToServer(const Message& message) {
  const Json fields = Json::Parse(message.Remainder());
  LogHelp::Values values;
  for (const auto& [key, value] : fields.AsObject()) values[key] = value.ToText();
  LogHelp::instance()->SendLogToServer(message.content(), values);
}

void AddToErrorLog(const std::string& line) { Engine::AddContentToErrorLog("SDKHelper:OnMsgCommonCB() " + line); }

// Reading through text lets a count arrive as 1024 or as "1024". It needs 64 bits because a size
// above 2147483647 does not fit a 32-bit int.
int64_t ByteCount(const Json& state, std::string_view field) {
  const std::optional<int64_t> count = text::ParseInt64(state.At(field).ToText());
  if (!count) Fail("\"{}\" is not an integer", field);
  return *count;
}

void OnAssetPackState(const Message& message) {
  const Json state = Json::Parse(message.Remainder());
  const std::string status = state.At("status_name").ToText();
  const std::string pack = state.At("name").ToText();
  if (status == "DOWNLOADING" || status == "TRANSFERRING") {
    const int64_t done = ByteCount(state, "bytesDownloaded");
    const int64_t total = ByteCount(state, "totalBytesToDownload");
    Logger::Log("SDKHelper:OnMsgCommonCB() bytesDownloaded:{},totalBytesToDownload:{}", done, total);
    VersionMgr::instance().SetProgressPercent(done, total);
  } else if (status == "COMPLETED") {
    AddToErrorLog(fmt::format("assetpack:{},split_num:{}", status, kOnDemandSplit));
    // The looked-up name serves the log line below; it is not compared with the reported pack.
    const std::string onDemand = SDKHelper::instance()->sdkParent()->GetOnDemandAssetPackNameByNum(kOnDemandSplit);
    Logger::Log("SDKHelper:OnMsgCommonCB() name:{},on-demand name:{}", pack, onDemand);
  } else if (status != "FAILED") {
    if (status == "NOT_INSTALLED") Logger::Log("SDKHelper:OnMsgCommonCB() NOT_INSTALLED");
    AddToErrorLog("NOT_INSTALLED");
  }
}

void OnAssetPackError(const Message& message) {
  // Read before the flag is set, so a message without a reason is dropped and aab_error stays as
  // it was.
  const std::string reason = message.Remainder();
  SDKHelper::aab_error = true;
  AddToErrorLog("assetpack_error:" + reason);
}

// What follows a login's name is unused here, and may be a bare token.
std::string ForLog(const std::string& message) {
  // The separator is part of the prefix, so "loginSuccess::abc" is logged as "loginSuccess::***",
  // while a bare "loginSuccess" goes through MaskSecrets like other messages.
  const std::string login = std::string(SDKHelper::MSG_LOGIN_SUCCESS) + SDKHelper::MSG_GAP;
  return message.starts_with(login) ? login + "***" : MaskSecrets(message);
}

}  // namespace

void SDKHelper::OnMessage(const std::string& text) {
  Logger::Log("SDKHelper:OnMessage() message:{}", ForLog(text));
  if (text.empty()) return;
  const Message message(text);
  // Refers into `message`, which must therefore outlive the comparisons below.
  const std::string& name = message.name();

  if (name == MSG_LOGIN_SUCCESS) return LoginSuccess();
  if (name == MSG_LOGIN_FAIL) return LoginFail();
  if (name == MSG_LOGIN_CANCEL) return LoginCancel();
  if (name == MSG_LOGIN_OUT || name == MSG_SWITCH_ACCOUNT) return _SwitchAccount();
  if (name == MSG_MMAI_SUCCESS) {
    // The listeners run script code. An error escaping from them would skip the release below and
    // leave reconnecting on hold, hence the guard.
    Guarded([&] { MmaiSuccess(message.content()); });
    return ReleaseReconnectHold();
  }
  // The purchase's failure action does not run: the channel has told the player, and scripts count on that.
  if (name == MSG_MMAI_FAIL) return ReleaseReconnectHold();
  if (name == MSG_SDK_EXIT) return Application::Quit();
  if (name == MSG_AD_CALLBACK) return RunAction(_adCallBack, message.content());
  if (name == MSG_STOP_GAMEUPDATE) return StopGameUpdate(message.content());
  // This and the next branch pass the whole text, not the content: OnMsgCommonCB splits it again,
  // and the scripts get the name along with the rest.
  if (name == MSG_COMMON) return OnMsgCommonCB(text);
  if (name == MSG_TO_LUA) return _ComMsgToLuaCB(text);
  if (name == MSG_SEND_TO_SERVER) return DropIfMalformed(message, SendEventToServer);
  Logger::Log(MaskSecrets(name));
}

void SDKHelper::OnMsgCommonCB(const std::string& text) {
  const Message message(text);
  Logger::Log("SDKHelper:OnMsgCommonCB() message:{}", MaskSecrets(text));
  Logger::Log("SDKHelper:OnMsgCommonCB() msgs.Length:{}", message.parts.size());
  // The scripts hear of each common message before it is handled here. "msg_common::x" goes out as
  // "msgtolua::msg_common::x", and the new first name sends it to the Lua callback instead of back
  // into this method.
  OnMessage(std::string(MSG_TO_LUA) + MSG_GAP + text);

  const std::string subName = message.content();
  if (subName == MSG_assetpack) return DropIfMalformed(message, OnAssetPackState);
  if (subName == "assetpack_error") return DropIfMalformed(message, OnAssetPackError);
  // Here the scripts get the message a second time, now without the added prefix.
  if (subName == MSG_TO_LUA) return _ComMsgToLuaCB(text);
  Logger::Log(MaskSecrets(text));
}

void SDKHelper::StopGameUpdate(const std::string& content) {
  // "1" asks for the hold and any other text, such as "0", lifts it. Empty content keeps the
  // present state.
  if (!content.empty()) isNeedStopGameUpdate = content == "1";
}

}  // namespace kelt
