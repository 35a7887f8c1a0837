/*
 * Issues keys to clients that sign their request, and lets holders of a key store voice messages,
 * fetch them and have them read as text. Keys and messages sit in two maps that Remember fills,
 * both under one mutex. Store and Fetch run inside the lock that withKey takes, while IssueKey and
 * Transcribe take it themselves, for as short a time as they can.
 */
#include "voice_store.h"

#include <fmt/core.h>
#include <httplib.h>

#include "platform/base/crypto.h"
#include "platform/base/json.h"
#include "platform/base/text.h"
#include "platform/base/time.h"
#include "platform/media/voice/amr.h"

namespace kelt::sample {
namespace {

// Holds for each map separately.
constexpr size_t kMostEntries = 1000;
constexpr size_t kLargestMessage = 512 * 1024;
// How far a client's clock may be off, and so for how long an overheard request could be sent again.
constexpr int64_t kClockSlackSeconds = 15 * 60;

// Files the value under a name that nobody can guess, and returns that.
std::string Remember(OrderedMap<std::string, std::string>& entries, std::string value) {
  // At the limit the oldest entry makes room, so an old key stops working and its client gets 401.
  // The name is copied first, since the original lives in the entry being erased.
  if (entries.size() >= kMostEntries) entries.erase(std::string(entries.begin()->first));
  std::string name = crypto::ToHex(crypto::RandomBytes(16));
  entries[name] = std::move(value);
  return name;
}

bool IsRecent(const std::string& time) {
  // With a clock at 10000, times from 9100 to 10900 pass. A text that is not a number counts as
  // not recent.
  const int64_t now = std::chrono::system_clock::to_time_t(Time::WallClock());
  const std::optional<int64_t> seconds = text::ParseInt64(time);
  return seconds && *seconds >= now - kClockSlackSeconds && *seconds <= now + kClockSlackSeconds;
}

void Answer(httplib::Response& response, const char* name, const std::string& value) {
  response.set_content(Json::Object({{name, value}}).Dump(), "application/json");
}

}  // namespace

void VoiceStore::AddRoutes(httplib::Server& server) {
  const auto withKey = [this](auto handler) {
    return [this, handler](const httplib::Request& request, httplib::Response& response) {
      // The lock covers both the key check and the handler. A handler wrapped here must not lock
      // the mutex again, as it is not recursive.
      const std::lock_guard lock(mutex_);
      if (KnowsKey(request)) return (this->*handler)(request, response);
      response.status = 401;
    };
  };
  server.Post("/voice/key",
              [this](const httplib::Request& request, httplib::Response& response) { IssueKey(request, response); });
  server.Post("/voice/messages", withKey(&VoiceStore::Store));
  server.Get("/voice/messages/([0-9a-f]+)", withKey(&VoiceStore::Fetch));
  // Without the store's lock, which other players need while the recogniser listens.
  server.Get("/voice/messages/([0-9a-f]+)/text",
             [this](const httplib::Request& request, httplib::Response& response) { Transcribe(request, response); });
}

void VoiceStore::IssueKey(const httplib::Request& request, httplib::Response& response) {
  const std::string user = request.get_param_value("userId"), time = request.get_param_value("time");
  const std::string sign =
      crypto::Md5Hex(fmt::format("{}\n{}\n{}\n{}", request.get_param_value("appId"), user, time, appKey_));
  // An empty app key refuses everyone, because the signature would then depend only on what the
  // client itself sends.
  if (appKey_.empty() || request.get_param_value("sign") != sign || !IsRecent(time)) {
    response.status = 403;
    return;
  }
  const std::lock_guard lock(mutex_);
  Answer(response, "key", Remember(users_, user));
}

bool VoiceStore::KnowsKey(const httplib::Request& request) const {
  constexpr std::string_view kScheme = "Bearer ";
  const std::string header = request.get_header_value("Authorization");
  // The prefix test comes first, because substr throws when it starts past the end of a shorter
  // header.
  return header.starts_with(kScheme) && users_.contains(header.substr(kScheme.size()));
}

void VoiceStore::Store(const httplib::Request& request, httplib::Response& response) {
  // These six bytes open a narrow-band AMR file. Wide-band AMR opens differently and gets 400, as
  // does a body over the limit.
  if (request.body.size() <= kLargestMessage && request.body.starts_with("#!AMR\n")) {
    return Answer(response, "id", Remember(messages_, request.body));
  }
  response.status = 400;
}

void VoiceStore::Fetch(const httplib::Request& request, httplib::Response& response) {
  const auto message = messages_.find(request.matches[1].str());
  if (message != messages_.end()) return response.set_content(message->second, "audio/amr");
  response.status = 404;
}

void VoiceStore::Transcribe(const httplib::Request& request, httplib::Response& response) {
  // A copy, because once the lock is released another player's message may push this one out of
  // the map.
  std::string message;
  {
    const std::lock_guard lock(mutex_);
    // This route does not go through withKey, so it checks the key itself.
    if (!KnowsKey(request)) {
      response.status = 401;
      return;
    }
    const auto found = messages_.find(request.matches[1].str());
    if (found == messages_.end()) {
      response.status = 404;
      return;
    }
    message = found->second;
  }
  // A missing model gives 501, apart from the 500 of a transcription that fails.
  if (!recognizer_.available()) {
    response.status = 501;
    return;
  }
  try {
    Answer(response, "text", recognizer_.Transcribe(amr::Decode(AsBytes(message))));
  } catch (const std::exception& error) {
    // A message that is not whole AMR was refused when it was stored; this is the recogniser's own failure.
    fmt::print(stderr, "The voice store cannot transcribe {}: {}\n", request.matches[1].str(), error.what());
    response.status = 500;
  }
}

}  // namespace kelt::sample
