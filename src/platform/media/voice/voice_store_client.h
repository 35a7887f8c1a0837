#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/bytes.h"

namespace kelt {

class WebRequest;

/// Speaks to the voice store; see docs/protocols/voice.md. Every call is answered exactly once, inside `Poll`.
///
/// Calls wait for a message key, which is fetched when there is none and once more when the store has forgotten it.
class VoiceStoreClient {
 public:
  enum class Outcome { Done, TimedOut, Refused, Failed };
  using Answer = std::function<void(Outcome, const Bytes& body)>;

  struct Account {
    std::string appId;
    std::string appKey;
    std::string userId;
  };

  /// Both drop the key.
  void SetAccount(Account account);
  /// False, and no address, for one that is neither http, https nor udp.
  bool SetAddress(const std::string& address);
  bool hasAccount() const { return !account_.appId.empty(); }

  // Time-outs are seconds.
  void LogIn(float timeout, Answer answer);
  void Upload(Bytes message, float timeout, Answer answer);
  void Download(const std::string& id, float timeout, Answer answer);
  void Transcribe(const std::string& id, int language, float timeout, Answer answer);

  void Poll();

 private:
  struct Call {
    /// From the store's address. Empty for a call that only wants the key.
    std::string path;
    bool post = false;
    Bytes body;
    double deadline = 0;
    Answer answer;
    std::shared_ptr<WebRequest> request;
    bool retried = false;
  };

  void Queue(Call call, float timeout);
  void ForgetKey();
  void RequestKey();
  std::optional<Outcome> PollKey();
  std::optional<Outcome> Advance(Call& call, std::optional<Outcome> keyOutcome);
  void Send(Call& call);

  Account account_;
  std::string address_;
  std::string key_;
  std::shared_ptr<WebRequest> keyRequest_;
  std::vector<Call> calls_;
};

}  // namespace kelt
