#pragma once

#include <mutex>
#include <string>

#include "platform/base/ordered_map.h"
#include "speech_recognizer.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace kelt::sample {

/// The voice store of docs/protocols/voice.md. It keeps the latest messages in memory, and turns English speech into
/// text.
class VoiceStore {
 public:
  /// Lets in the clients that sign with `appKey`; without one, nobody.
  explicit VoiceStore(std::string appKey) : appKey_(std::move(appKey)) {}

  /// The store must outlive the server's threads.
  void AddRoutes(httplib::Server& server);

 private:
  void IssueKey(const httplib::Request& request, httplib::Response& response);
  bool KnowsKey(const httplib::Request& request) const;
  void Store(const httplib::Request& request, httplib::Response& response);
  void Fetch(const httplib::Request& request, httplib::Response& response);
  void Transcribe(const httplib::Request& request, httplib::Response& response);

  const std::string appKey_;
  SpeechRecognizer recognizer_;
  std::mutex mutex_;
  /// By key and by id, oldest first.
  OrderedMap<std::string, std::string> users_;
  OrderedMap<std::string, std::string> messages_;
};

}  // namespace kelt::sample
