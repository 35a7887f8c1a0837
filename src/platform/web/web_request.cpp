/*
 * Carries web requests from a queue through a transfer to their download handlers, driven by the
 * frame loop's Poll phase. Send only queues; PollAll admits requests by priority, starts their
 * transfers and steps them, while Wait drives a single request on the spot. A step passes the head
 * and then the body to the handler, checking lengths and silence on the way. Every outcome ends in
 * Finish. Hooks and listeners may abort or release a request midway, so the code holds shared
 * pointers and tests `transfer_` again after calling out.
 */
#include "platform/web/web_request.h"

#include <algorithm>
#include <chrono>

#include "platform/base/error.h"
#include "platform/base/log.h"
#include "platform/base/time.h"
#include "platform/web/detail/curl_transfer.h"
#include "platform/web/detail/file_transfer.h"
#include "platform/web/download_handler.h"
#include "platform/web/web_form.h"
#include "platform/world/frame_loop.h"

namespace kelt {
namespace {

using namespace std::chrono_literals;
using Requests = std::vector<std::shared_ptr<WebRequest>>;

constexpr size_t kMostRunning = 64;
// A request of negative priority starts only while fewer than this many run.
constexpr size_t kMostRunningInBackground = 8;
// Looked at only after a full round of steps, so one round runs in each poll and a slow handler
// can overrun it.
constexpr auto kFrameBudget = 3ms;

struct Traffic {
  // Runs when the first request is sent or waited for, and from then on PollAll is called in each
  // Poll phase.
  Traffic() { FrameLoop::On(FramePhase::Poll).Add(&WebRequest::PollAll); }

  std::shared_ptr<CurlMulti> multi = std::make_shared<CurlMulti>();
  Requests waiting;
  Requests running;
};

Traffic& TheTraffic() {
  static Traffic traffic;
  return traffic;
}

// Moves the requests that may start now from `waiting` to `running`, and returns them.
Requests Admit(Traffic& traffic) {
  // Requests that were aborted or waited for are dropped first, so that they take up no places.
  for (Requests* list : {&traffic.waiting, &traffic.running}) {
    std::erase_if(*list, [](const auto& request) { return request->isDone(); });
  }
  // Highest priority first; equal ones keep the order in which they were sent.
  std::ranges::stable_sort(traffic.waiting, std::greater(), &WebRequest::priority);
  Requests admitted;
  for (const auto& request : traffic.waiting) {
    // Stopping at the first that does not fit is enough, as those behind it have no higher
    // priority and no higher limit. With 7 running and priorities 5, -1 and -1 waiting, the 5
    // starts as the eighth and both others stay.
    if (traffic.running.size() >= (request->priority() < 0 ? kMostRunningInBackground : kMostRunning)) break;
    traffic.running.push_back(request);
    admitted.push_back(request);
  }
  traffic.waiting.erase(traffic.waiting.begin(), traffic.waiting.begin() + admitted.size());
  return admitted;
}

std::string InMiB(int64_t bytes) {
  // 3145728 gives "3 MiB", while 1500000 gives "1500000 bytes".
  if (bytes % (1 << 20) == 0) return fmt::format("{} MiB", bytes >> 20);
  return fmt::format("{} bytes", bytes);
}

}  // namespace

WebRequest::WebRequest(std::string url, std::string method) : request_{std::move(url), std::move(method)} {}
WebRequest::~WebRequest() = default;

std::shared_ptr<WebRequest> WebRequest::Create(std::string url, std::string method) {
  return std::shared_ptr<WebRequest>(new WebRequest(std::move(url), std::move(method)));
}

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
  auto request = Create(std::move(url), "GET");
  request->SetDownloadHandler(std::make_shared<MemoryDownloadHandler>());
  return request;
}

std::shared_ptr<WebRequest> WebRequest::Post(std::string url, const WebForm& form) {
  return Post(std::move(url), form.data(), form.contentType());
}

std::shared_ptr<WebRequest> WebRequest::Post(std::string url, Bytes body, std::string_view contentType) {
  auto request = Create(std::move(url), "POST");
  request->request_.body = std::move(body);
  request->SetRequestHeader("Content-Type", contentType);
  request->SetDownloadHandler(std::make_shared<MemoryDownloadHandler>());
  return request;
}

void WebRequest::RequireUnsent() const {
  // A request that was sent and then aborted is reported as sent.
  if (sent_ || isDone()) Fail("The web request has already been {}", sent_ ? "sent" : "aborted");
}

void WebRequest::SetRequestHeader(std::string_view name, std::string_view value) {
  RequireUnsent();
  request_.headers.Set(name, value);
}

void WebRequest::SetRange(int64_t first, std::optional<int64_t> last) {
  RequireUnsent();
  request_.headers.SetRange(first, last);
}

void WebRequest::SetDownloadHandler(std::shared_ptr<DownloadHandler> handler) {
  RequireUnsent();
  downloadHandler_ = std::move(handler);
}

void WebRequest::DownloadToFile(std::string path) {
  SetDownloadHandler(std::make_shared<FileDownloadHandler>(std::move(path), url()));
}

void WebRequest::SetReplyLimit(int64_t bytes) {
  RequireUnsent();
  replyLimit_ = std::max<int64_t>(bytes, 0);
}

void WebRequest::SetExpectedLength(int64_t bytes) {
  RequireUnsent();
  expectedLength_ = std::max<int64_t>(bytes, 0);
}

// Zero means no limit. Without a limit of its own, only a network reply kept in memory gets
// `kMemoryLimit`. A handler that keeps the reply in memory is held to `kMostKept` even when the
// limit was set to 0 or higher than that. The answer can change in Start, which sets
// `fromNetwork_`.
int64_t WebRequest::replyLimit() const {
  const bool inMemory = downloadHandler_ && downloadHandler_->keepsInMemory();
  const int64_t limit = replyLimit_ ? *replyLimit_ : fromNetwork_ && inMemory ? kMemoryLimit : 0;
  if (!inMemory) return limit;
  return limit > 0 ? std::min(limit, MemoryDownloadHandler::kMostKept) : MemoryDownloadHandler::kMostKept;
}

std::optional<int64_t> WebRequest::expectedBody() const {
  if (!expectedLength_ || !head_.ok()) return std::nullopt;
  // The expected length is that of the whole content: with 1000 expected and a reply that starts
  // at byte 400, the body must have 600. The result is negative when the reply starts past the
  // end, which DeliverHead refuses.
  return *expectedLength_ - head_.rangeStart();
}

void WebRequest::SetCertificateHandler(std::shared_ptr<CertificateHandler> handler) {
  RequireUnsent();
  certificateHandler_ = std::move(handler);
}

std::shared_ptr<AsyncOperation> WebRequest::Send() {
  RequireUnsent();
  sent_ = true;
  // The queue's pointer keeps the request alive, so the caller may let go of its own. Nothing
  // starts before the next PollAll.
  return TheTraffic().waiting.emplace_back(shared_from_this());
}

// Starts the request at once, past the queue and its limits on how many run. It may have been sent
// before.
void WebRequest::Wait() {
  if (isDone()) return;
  // Step returns at once while a hook of this request runs, so the loop below would never end.
  if (stepping_) Fail("A download handler cannot wait for its own request");
  const auto self = shared_from_this();
  CurlMulti& multi = *TheTraffic().multi;
  sent_ = true;
  Start();
  while (!isDone()) {
    multi.Perform();
    // Sleeps only when no body bytes were delivered, and not for long, because the silence and
    // speed rules are checked in Step.
    if (!Step() && !isDone()) multi.WaitForActivity(100ms);
  }
}

void WebRequest::Abort() {
  // Tests `result_` rather than isDone: while CompleteContent runs, the result is already Success
  // though the operation is not complete, and an abort must not overturn it.
  if (result_ == Result::InProgress) Finish(Result::ConnectionError, "Request aborted");
}

void WebRequest::Dispose() {
  const auto self = shared_from_this();
  disposed_ = true;
  // Comes before the handlers are released, so that the download handler is still there to be told
  // to abandon its work.
  Abort();
  downloadHandler_.reset();
  certificateHandler_.reset();
}

float WebRequest::progress() const {
  if (isDone()) return 1;
  // The handler's own figure goes first. Otherwise 250 of 1000 bytes give 0.25, and an unknown
  // length gives 0 until the request is done.
  if (const auto own = downloadHandler_ ? downloadHandler_->progress() : std::nullopt) return *own;
  const int64_t length = head_.contentLength().value_or(0);
  return length > 0 ? std::min(static_cast<float>(downloadedBytes_) / length, 1.0f) : 0;
}

const Bytes& WebRequest::data() const {
  // Static, because the method returns a reference that must outlive the call.
  static const DownloadHandler kNone;
  return (downloadHandler_ ? *downloadHandler_ : kNone).data();
}

std::string WebRequest::text() const { return downloadHandler_ ? downloadHandler_->text() : ""; }

void WebRequest::PollAll() {
  Traffic& traffic = TheTraffic();
  if (traffic.waiting.empty() && traffic.running.empty()) return;
  const auto deadline = std::chrono::steady_clock::now() + kFrameBudget;
  for (const auto& request : Admit(traffic)) request->Start();

  // A copy, since a listener may send or wait for other requests.
  const Requests running = traffic.running;
  for (bool flowing = true; flowing;) {
    traffic.multi->Perform();
    flowing = false;
    // Unlike `||`, this steps every request even after one has delivered bytes, so a busy one
    // cannot starve those behind it.
    for (const auto& request : running) flowing |= request->Step();
    flowing &= std::chrono::steady_clock::now() < deadline;
  }
}

void WebRequest::Start() {
  // A request that was sent and then waited for can come here a second time, through the queue.
  if (transfer_ || isDone()) return;
  lastActivity_ = Time::realtimeSinceStartup();
  speedWatch_.Start(lastActivity_, 0);
  // An address without a scheme, such as "data/a.json", counts as a file. Where local files are
  // not allowed it goes to CurlTransfer like the rest.
  const bool namesFile = !url().empty() && (url().find("://") == std::string::npos || url().starts_with("file://") ||
                                            url().starts_with("jar:file://"));
  try {
    if (namesFile && localFilesAllowed_) {
      transfer_ = std::make_unique<FileTransfer>(request_);
    } else {
      const CurlTransfer::Options options{.timeout = timeout_, .certificateHandler = certificateHandler_};
      transfer_ = std::make_unique<CurlTransfer>(TheTraffic().multi, request_, options);
      fromNetwork_ = true;
    }
  } catch (const Error& error) {
    // A transfer that cannot be set up ends the request with an error instead of throwing at the
    // caller, so the request may be done before its first step.
    Finish(Result::ConnectionError, error.what());
  }
}

// Returns whether body bytes were delivered; a head alone does not count. The caller must hold a
// shared pointer, since members are still used after hooks that may release the request.
bool WebRequest::Step() {
  if (!transfer_ || stepping_) return false;
  const int64_t before = downloadedBytes_;
  uploadedBytes_ = transfer_->sentBytes();
  // Counted before Deliver, which may take the transfer away.
  const int64_t moved = transfer_->arrived + uploadedBytes_;
  stepping_ = true;
  try {
    Deliver();
  } catch (const std::exception& exception) {
    // What a handler throws, and its refusal of data, ends this request only and does not reach
    // the frame loop.
    Finish(Result::DataProcessingError, exception.what());
  }
  stepping_ = false;
  const double now = Time::realtimeSinceStartup();
  // The first bytes start the stretches of both rules, so that a server that never answers is told it is silent.
  if (moved > 0 && moved_ == 0) speedWatch_.Start(now, moved);
  // A server that still takes the request's body is not silent, and neither is one whose head is on its way.
  if (moved > std::exchange(moved_, moved)) lastActivity_ = now;
  const bool heard = downloadedBytes_ > before;
  if (isDone()) return heard;
  if (silenceLimit_ > 0 && now - lastActivity_ > silenceLimit_) {
    Refuse(fmt::format("Request timeout: nothing came for {:g} s", silenceLimit_));
  } else if (!speedWatch_.Holds(lowSpeedLimit_, now, moved)) {
    Refuse(lowSpeedLimit_.Refusal());
  }
  return heard;
}

// Any hook may abort the request, which takes the transfer away.
void WebRequest::Deliver() {
  transfer_->Pump();
  // A status of 0 means that no head has been delivered yet.
  if (transfer_->head && head_.status == 0) DeliverHead(*transfer_->head);
  if (transfer_ && !transfer_->received.empty()) {
    // Moved out first, so the bytes survive a hook that aborts the request and takes the transfer
    // with it.
    const Bytes bytes = std::exchange(transfer_->received, {});
    const auto expected = expectedBody();
    const int64_t limit = expected ? *expected : replyLimit();
    // An expected length of 0 allows no bytes at all, whereas a limit of 0 allows any number. With
    // 600 expected and 590 delivered, a block of 20 is refused whole, before the handler sees it.
    if ((expected || limit > 0) && downloadedBytes_ + std::ssize(bytes) > limit) {
      return RefuseLength(fmt::format("The reply is longer than the limit of {}", InMiB(limit)));
    }
    downloadedBytes_ += bytes.size();
    const auto receiver = Receiver();
    // Without a receiver the bytes are counted and dropped.
    if (receiver && !receiver->ReceiveData(bytes)) Fail("The download handler refused the data");
  }
  if (transfer_ && transfer_->ended && transfer_->received.empty()) End();
}

void WebRequest::DeliverHead(HttpHead head) {
  head_ = std::move(head);
  const auto length = head_.contentLength();
  // The length in a reply to HEAD describes a body that does not come. For the other methods these
  // checks precede the handler's hooks, so it is told nothing of a reply refused here.
  if (method() != "HEAD") {
    const int64_t limit = replyLimit();
    const auto expected = expectedBody();
    if (expected && *expected < 0) {
      return RefuseLength(fmt::format("The reply would start at byte {}, past the {} bytes expected",
                                      head_.rangeStart(), *expectedLength_));
    }
    if (expected && length && *length != *expected) {
      return RefuseLength(fmt::format("The reply would be {} bytes, where {} were expected", *length, *expected));
    }
    // An expected length takes the place of the limit, so the two are not both applied.
    if (!expected && length && limit > 0 && *length > limit) {
      return RefuseLength(fmt::format("The reply would be {} bytes, past the limit of {}", *length, InMiB(limit)));
    }
  }
  const auto receiver = Receiver();
  // Nobody wants the body of a failure, which might never end.
  if (!head_.ok() && !receiver) return Finish(Result::ProtocolError, StatusError());
  if (!receiver) return;
  receiver->ReceiveHead(head_);
  // ReceiveHead may have aborted the request, hence the test of `transfer_`.
  if (const auto length = head_.contentLength(); length && transfer_) receiver->ReceiveContentLength(*length);
}

// Returns a shared pointer, so the handler outlives its own hook even if that hook disposes of the
// request.
std::shared_ptr<DownloadHandler> WebRequest::Receiver() const {
  const bool takesIt = downloadHandler_ && (head_.ok() || downloadHandler_->takesErrorReplies());
  return takesIt ? downloadHandler_ : nullptr;
}

// A broken transfer outranks a bad status, and both outrank a short body. An error reply whose
// body the handler took still ends as a ProtocolError, without CompleteContent.
void WebRequest::End() {
  if (!transfer_->error.empty()) return Finish(Result::ConnectionError, transfer_->error);
  // Such as a 300 without a place to go, which must not take the place of what was asked for.
  if (!head_.ok()) return Finish(Result::ProtocolError, StatusError());
  if (const auto expected = expectedBody(); expected && downloadedBytes_ < *expected) {
    return RefuseLength(
        fmt::format("The reply ended after {} bytes, where {} were expected", downloadedBytes_, *expected));
  }
  // Set first, so that a hook that releases the request no longer aborts it.
  result_ = Result::Success;
  if (const auto receiver = Receiver()) receiver->CompleteContent();
  Finish(Result::Success, {});
}

std::string WebRequest::StatusError() const {
  return fmt::format("HTTP/1.1 {} {}", head_.status, HttpStatusText(head_.status));
}

void WebRequest::RefuseLength(std::string_view reason) {
  // Set before Refuse, which completes the request, so that listeners can already see it.
  lengthRefused_ = true;
  Refuse(reason);
}

void WebRequest::Refuse(std::string_view reason) {
  // The query is cut off, so what it carries reaches neither the log nor the error text.
  std::string error = fmt::format("{} from {}", reason, WithoutQuery(url()));
  Log::Warning("{}", error);
  Finish(Result::ConnectionError, std::move(error));
}

// The first outcome stands and later calls do nothing. The result and the error are set before
// Complete, for listeners to read. The error is taken by value because End passes a text that
// belongs to the transfer reset here.
void WebRequest::Finish(Result result, std::string error) {
  if (isDone()) return;
  // Abandon or a listener may drop the last outside pointer to the request.
  const auto self = shared_from_this();
  result_ = result;
  error_ = std::move(error);
  transfer_.reset();
  if (const auto handler = downloadHandler_; handler && result != Result::Success) Guarded([&] { handler->Abandon(); });
  Complete();
}

}  // namespace kelt
