#pragma once

#include <atomic>
#include <memory>
#include <span>
#include <string>

#include "platform/base/error.h"
#include "platform/web/http.h"

namespace kelt {

/// A request that got no whole reply. An error status is a reply, not one of these.
class WebError : public Error {
 public:
  enum class Kind { Connection, Timeout, Cancelled };

  WebError(Kind kind, const std::string& text) : Error(text), kind_(kind) {}
  Kind kind() const { return kind_; }

 private:
  Kind kind_;
};

/// Copies share one flag. Once any thread sets it, the calls that were given a copy end within a moment.
class Cancellation {
 public:
  void Cancel() const { *flag_ = true; }
  bool cancelled() const { return *flag_; }

 private:
  std::shared_ptr<std::atomic<bool>> flag_ = std::make_shared<std::atomic<bool>>(false);
};

/// A reply whose body is still to be read, by one thread at a time. Destroying it drops the rest.
class HttpResponse : public HttpHead {
 public:
  HttpResponse(HttpResponse&&) noexcept;
  HttpResponse& operator=(HttpResponse&&) noexcept;
  ~HttpResponse();

  /// Waits for some of the body, and returns the count; 0 at its end. A body that is cut short or stalls gives what did
  /// arrive and then throws a WebError.
  size_t Read(std::span<uint8_t> buffer);
  Bytes ReadAll();

 private:
  friend class HttpClient;
  class Body;
  explicit HttpResponse(std::unique_ptr<Body> body);

  std::unique_ptr<Body> body_;
};

/// Blocking requests, from any number of threads at once. They share cookies and reuse connections. Only http and
/// https are spoken, so no address leads to a local file. A response may outlive its client.
class HttpClient {
 public:
  struct Options {
    /// Seconds of real time from the start until the reply's head is whole; 0 for no limit.
    double timeout = 100;
    /// Seconds of silence within the body; 0 for no limit.
    double readTimeout = 30;
    /// Of the time that a reader spends waiting for the server, so a reader that takes its time is not given up.
    LowSpeedLimit lowSpeedLimit = LowSpeedLimit::Default();
    bool cookies = true;
    bool useProxy = true;
    /// Sent with every request that does not set them itself.
    HttpHeaders headers;
  };

  HttpClient();
  explicit HttpClient(Options options);

  /// Returns when the reply's head has arrived, whatever its status. Throws a WebError when none does.
  HttpResponse Send(HttpRequest request, const Cancellation& cancellation = {}) const;
  HttpResponse Get(std::string url, const Cancellation& cancellation = {}) const;
  HttpResponse Head(std::string url, const Cancellation& cancellation = {}) const;

 private:
  friend class HttpResponse;
  struct Shared;

  std::shared_ptr<Shared> shared_;
};

}  // namespace kelt
