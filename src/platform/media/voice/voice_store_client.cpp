/*
 * Queues calls to the voice store and moves them along from `Poll`. The calls share one key, which
 * is fetched on demand with a signed form and then sent along in a header. Each `Poll` settles the
 * key request first, then advances every call, and gives the answers last. A new account or
 * address drops the key but not the queue, so calls that are not yet sent go out with the new
 * settings.
 */
#include "platform/media/voice/voice_store_client.h"

#include <algorithm>

#include "platform/base/crypto.h"
#include "platform/base/json.h"
#include "platform/base/log.h"
#include "platform/base/text.h"
#include "platform/base/time.h"
#include "platform/web/web_form.h"
#include "platform/web/web_request.h"

namespace kelt {
namespace {

using Outcome = VoiceStoreClient::Outcome;

constexpr int kUnauthorized = 401;
constexpr int kForbidden = 403;

Outcome OutcomeOf(const WebRequest& request) {
  if (!request.failed()) return Outcome::Done;
  Log::Warning("The voice store failed: {}", request.error());
  // Only 401 and 403 are refusals; a 500 or any other failure is `Failed`.
  const int status = request.responseCode();
  return status == kUnauthorized || status == kForbidden ? Outcome::Refused : Outcome::Failed;
}

// An id comes from another player: with even its dots escaped, it stays one step of the path.
std::string MessagePath(const std::string& id) { return "/voice/messages/" + text::PercentEncode(id, "-_"); }

// The key goes into a header.
bool IsUsableKey(const Json& key) {
  // Printable ASCII without the space, so no line break can get into the header. An empty key is
  // out too, since an empty `key_` means that there is none.
  return key.IsString() && !key.AsString().empty() &&
         std::ranges::all_of(key.AsString(), [](char c) { return c > ' ' && c <= '~'; });
}

}  // namespace

void VoiceStoreClient::SetAccount(Account account) {
  account_ = std::move(account);
  ForgetKey();
}

bool VoiceStoreClient::SetAddress(const std::string& address) {
  constexpr std::string_view kUdp = "udp://";
  address_ = text::TrimEnd(address.starts_with(kUdp) ? "http://" + address.substr(kUdp.size()) : address, "/");
  if (!IsWebAddress(address_)) address_.clear();
  ForgetKey();
  return !address_.empty();
}

void VoiceStoreClient::LogIn(float timeout, Answer answer) {
  // Without a key, the next `Poll` has to fetch a new one. The call has no path, so the outcome of
  // that fetch is its answer.
  ForgetKey();
  Queue({.answer = std::move(answer)}, timeout);
}

void VoiceStoreClient::Upload(Bytes message, float timeout, Answer answer) {
  Queue({.path = "/voice/messages", .post = true, .body = std::move(message), .answer = std::move(answer)}, timeout);
}

void VoiceStoreClient::Download(const std::string& id, float timeout, Answer answer) {
  Queue({.path = MessagePath(id), .answer = std::move(answer)}, timeout);
}

void VoiceStoreClient::Transcribe(const std::string& id, int language, float timeout, Answer answer) {
  Queue({.path = fmt::format("{}/text?language={}", MessagePath(id), language), .answer = std::move(answer)}, timeout);
}

void VoiceStoreClient::Poll() {
  // Read once and handed to every call, since all that wait for the key depend on the same
  // request.
  const std::optional<Outcome> keyOutcome = PollKey();
  std::vector<std::pair<Call, Outcome>> ended;
  // The queue is taken out and refilled with the calls that are still running, in their old order.
  for (Call& call : std::exchange(calls_, {})) {
    if (const std::optional<Outcome> outcome = Advance(call, keyOutcome)) {
      ended.emplace_back(std::move(call), *outcome);
    } else {
      calls_.push_back(std::move(call));
    }
  }
  // Nobody waits for the key any more, for instance after time-outs, so its request is aborted.
  if (calls_.empty() && keyRequest_) ForgetKey();

  // Answers come after the queue is settled, because one may queue another call.
  for (const auto& [call, outcome] : ended) {
    Guarded([&] { call.answer(outcome, call.request && outcome == Outcome::Done ? call.request->data() : Bytes()); });
  }
}

void VoiceStoreClient::Queue(Call call, float timeout) {
  // Counted from the queuing, so the wait for a key and a second try use up the same time.
  call.deadline = Time::realtimeSinceStartup() + timeout;
  calls_.push_back(std::move(call));
}

void VoiceStoreClient::ForgetKey() {
  key_.clear();
  if (keyRequest_) std::exchange(keyRequest_, nullptr)->Abort();
}

// The application key signs the request, and is never sent.
void VoiceStoreClient::RequestKey() {
  const int64_t now = std::chrono::system_clock::to_time_t(Time::WallClock());
  WebForm form;
  form.AddField("appId", account_.appId);
  form.AddField("userId", account_.userId);
  form.AddField("time", now);
  form.AddField("sign",
                crypto::Md5Hex(fmt::format("{}\n{}\n{}\n{}", account_.appId, account_.userId, now, account_.appKey)));
  keyRequest_ = WebRequest::Post(address_ + "/voice/key", form);
  keyRequest_->Send();
}

std::optional<Outcome> VoiceStoreClient::PollKey() {
  if (!keyRequest_ || keyRequest_->result() == WebRequest::Result::InProgress) return std::nullopt;
  // Taken out before it is judged, so that after a failure a later call can ask for a key again.
  const std::shared_ptr<WebRequest> request = std::exchange(keyRequest_, nullptr);
  if (request->failed()) return OutcomeOf(*request);
  const Json reply = Json::TryParse(request->text()).value_or(Json());
  if (!IsUsableKey(reply["key"])) return Outcome::Failed;
  key_ = reply["key"].AsString();
  return Outcome::Done;
}

std::optional<Outcome> VoiceStoreClient::Advance(Call& call, std::optional<Outcome> keyOutcome) {
  if (call.request && call.request->result() != WebRequest::Result::InProgress) {
    // On the first 401, `retried` turns from false to true and the call goes on below, without its
    // request and the key. A second 401 or any other result ends it.
    if (call.request->responseCode() != kUnauthorized || std::exchange(call.retried, true)) {
      return OutcomeOf(*call.request);
    }
    call.request = nullptr;
    key_.clear();
  }
  // Comes after the check for a finished request, so a reply that is already there wins over a
  // deadline that has just passed.
  if (Time::realtimeSinceStartup() >= call.deadline) {
    if (call.request) call.request->Abort();
    return Outcome::TimedOut;
  }
  if (call.request) return std::nullopt;

  if (address_.empty()) return Outcome::Failed;
  // A failed key ends every call that has no request running. A fetched one ends only those
  // without a path; the others go on and are sent.
  if (keyOutcome && (keyOutcome != Outcome::Done || call.path.empty())) return keyOutcome;
  if (!key_.empty()) {
    Send(call);
  } else if (!keyRequest_) {
    // The first waiting call starts the request; the others find `keyRequest_` set and wait for
    // it.
    RequestKey();
  }
  return std::nullopt;
}

void VoiceStoreClient::Send(Call& call) {
  const std::string url = address_ + call.path;
  call.request = call.post ? WebRequest::Post(url, call.body, "audio/amr") : WebRequest::Get(url);
  call.request->SetRequestHeader("Authorization", "Bearer " + key_);
  // The call's own deadline ends it, and tells a time-out from a failure: a store may think for longer than any
  // request's own rule allows.
  call.request->SetSilenceLimit(0);
  call.request->SetLowSpeedLimit(0, 0);
  call.request->Send();
}

}  // namespace kelt
