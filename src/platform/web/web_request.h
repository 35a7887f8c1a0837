#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/web/detail/speed_watch.h"
#include "platform/web/http.h"
#include "platform/world/async_operation.h"

namespace kelt {

class CertificateHandler;
class DownloadHandler;
class Transfer;
class WebForm;

/// One request that the frame loop carries out. Main thread only; workers use HttpClient.
///
/// Besides http and https it reads plain paths, "file://" and "jar:file://" addresses, but a redirect never leads to a
/// file. Once sent it runs to its end even if nobody holds it, and never ends inside `Send`. A request of negative
/// priority waits while the connection is busy with others.
class WebRequest final : public AsyncOperation, public std::enable_shared_from_this<WebRequest> {
 public:
  enum class Result {
    InProgress,
    Success,
    /// No whole reply: no connection, a refused certificate, a time-out, a cut body, a missing file, an abort.
    ConnectionError,
    /// A final status other than 200 to 299, after redirects.
    ProtocolError,
    /// The download handler failed.
    DataProcessingError,
  };

  /// A reply kept in memory from a server is refused past this, unless the request is given a limit of its own.
  static constexpr int64_t kMemoryLimit = int64_t{32} << 20;
  /// A request that neither sends nor hears anything for so many seconds times out, unless it is given a limit of its
  /// own.
  static constexpr float kDefaultSilenceLimit = 30;
  /// A request that moves less than this is given up, unless it is given a rule of its own.
  static constexpr LowSpeedLimit kDefaultLowSpeedLimit = LowSpeedLimit::Default();

  /// These three keep the reply in memory.
  static std::shared_ptr<WebRequest> Get(std::string url);
  static std::shared_ptr<WebRequest> Post(std::string url, const WebForm& form);
  static std::shared_ptr<WebRequest> Post(std::string url, Bytes body,
                                          std::string_view contentType = "application/octet-stream");
  /// Has no download handler.
  static std::shared_ptr<WebRequest> Create(std::string url, std::string method);
  ~WebRequest() override;

  const std::string& url() const { return request_.url; }
  const std::string& method() const { return request_.method; }

  // Before `Send`.
  void SetRequestHeader(std::string_view name, std::string_view value);
  /// Both ends are included.
  void SetRange(int64_t first, std::optional<int64_t> last = std::nullopt);
  /// For the whole request, in seconds of real time; 0 for none.
  float timeout() const { return timeout_; }
  void SetTimeout(float seconds) { timeout_ = seconds; }
  /// Times out once nothing of the request has gone out, and nothing of the reply has come in, for so many seconds,
  /// however long all of it takes; 0 for never.
  void SetSilenceLimit(float seconds) { silenceLimit_ = seconds; }
  /// Times out once fewer than `bytesPerSecond` a second have gone out or come in, every byte of a head counted, for
  /// `seconds` in a row, however steadily they trickle; either at 0 for never.
  void SetLowSpeedLimit(int64_t bytesPerSecond, float seconds) { lowSpeedLimit_ = {bytesPerSecond, seconds}; }
  /// Refuses a body longer than this: at its head when that states the length, or else once the body passes it. 0 for
  /// none. Without one, a body kept in memory has `kMemoryLimit` unless it comes from a local file; with any, such a
  /// body has `MemoryDownloadHandler::kMostKept` at most.
  void SetReplyLimit(int64_t bytes);
  /// The whole resource is known to be so many bytes: a successful reply that states another length for what it sends
  /// (the rest from its range's start, for a partial one) is refused at its head, one that passes it as it comes, and
  /// one that ends short of it at its end. It takes the place of the reply limit for such a reply.
  void SetExpectedLength(int64_t bytes);
  /// For an address that a server gave: anything but http and https then fails.
  void ForbidLocalFiles() { localFilesAllowed_ = false; }
  /// Null drops the body.
  const std::shared_ptr<DownloadHandler>& downloadHandler() const { return downloadHandler_; }
  void SetDownloadHandler(std::shared_ptr<DownloadHandler> handler);
  /// Short for a FileDownloadHandler.
  void DownloadToFile(std::string path);
  const std::shared_ptr<CertificateHandler>& certificateHandler() const { return certificateHandler_; }
  void SetCertificateHandler(std::shared_ptr<CertificateHandler> handler);

  /// Returns the request itself, to wait for. Throws when it was sent before.
  std::shared_ptr<AsyncOperation> Send();
  /// Sends the request unless that was done, and blocks until it ends. Meant for small local files.
  void Wait();
  /// Ends an unfinished request now, with the error "Request aborted".
  void Abort();
  /// Aborts, and lets go of the handlers and so of the body. Everything stays safe to call, this included.
  void Dispose();
  bool isDisposed() const { return disposed_; }

  Result result() const { return result_; }
  /// Empty unless the request failed. For a status: "HTTP/1.1 404 Not Found".
  const std::string& error() const { return error_; }
  bool failed() const { return !error_.empty(); }
  bool isNetworkError() const { return result_ == Result::ConnectionError; }
  bool isHttpError() const { return result_ == Result::ProtocolError; }
  /// The reply was refused for its length: past the limit, or not the one expected.
  bool lengthRefused() const { return lengthRefused_; }

  /// 0 before a reply; 200 for a file that was found.
  int responseCode() const { return head_.status; }
  std::optional<std::string> GetResponseHeader(std::string_view name) const { return head_.headers.Get(name); }
  int64_t downloadedBytes() const { return downloadedBytes_; }
  /// Of the request's body.
  int64_t uploadedBytes() const { return uploadedBytes_; }
  float progress() const override;
  float downloadProgress() const { return progress(); }
  /// The download handler's; empty without one.
  const Bytes& data() const;
  std::string text() const;

  /// Moves every sent request on. It runs by itself in FramePhase::Poll.
  static void PollAll();

 private:
  WebRequest(std::string url, std::string method);

  void RequireUnsent() const;
  void Start();
  /// True when some of the body came.
  bool Step();
  void Deliver();
  void DeliverHead(HttpHead head);
  void End();
  std::shared_ptr<DownloadHandler> Receiver() const;
  void Finish(Result result, std::string error);
  /// The most bytes of body that may come, or 0.
  int64_t replyLimit() const;
  /// The bytes that a successful reply must send, once its head has come and where the whole length is known.
  std::optional<int64_t> expectedBody() const;
  /// "HTTP/1.1 404 Not Found".
  std::string StatusError() const;
  void RefuseLength(std::string_view reason);
  /// Ends the request with an error that names the address, and logs that.
  void Refuse(std::string_view reason);

  HttpRequest request_;
  HttpHead head_;
  std::shared_ptr<DownloadHandler> downloadHandler_;
  std::shared_ptr<CertificateHandler> certificateHandler_;
  std::unique_ptr<Transfer> transfer_;
  std::string error_;
  Result result_ = Result::InProgress;
  int64_t downloadedBytes_ = 0;
  int64_t uploadedBytes_ = 0;
  float timeout_ = 0;
  float silenceLimit_ = kDefaultSilenceLimit;
  std::optional<int64_t> replyLimit_;
  std::optional<int64_t> expectedLength_;
  bool lengthRefused_ = false;
  bool fromNetwork_ = false;
  LowSpeedLimit lowSpeedLimit_ = kDefaultLowSpeedLimit;
  SpeedWatch speedWatch_;
  /// Bytes that have gone out and come in, for the silence and the low-speed rule.
  int64_t moved_ = 0;
  double lastActivity_ = 0;
  bool localFilesAllowed_ = true;
  bool sent_ = false;
  bool stepping_ = false;
  bool disposed_ = false;
};

}  // namespace kelt
