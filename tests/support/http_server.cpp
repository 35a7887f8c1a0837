/*
 * Answers HTTP/1.1 requests in tests with set replies, including stalled, cut and dropped ones. On
 * a connection, Serve reads a request, lets Answer record it and choose the reply, applies a byte
 * range and writes head and body, then repeats while the connection can be kept. Routes, recorded
 * requests and the stall flag are shared with the test's thread and guarded by one mutex. Handlers
 * run outside that lock, and stalled replies wait until Resume.
 */
#include "support/http_server.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>

#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/base/text.h"
#include "platform/web/http.h"

namespace kelt::test {
namespace {

// A trailing '*' matches any rest, including none: "/a*" fits "/a" and "/a/b", and "*" alone fits
// every path.
bool Fits(std::string_view route, std::string_view path) {
  return route.ends_with('*') ? path.starts_with(route.substr(0, route.size() - 1)) : path == route;
}

void ApplyRange(const ServedRequest& request, Reply& reply) {
  if (reply.status != 200 || !reply.ranges) return;
  reply.headers.emplace_back("Accept-Ranges", "bytes");
  const std::string range = request.header("range");
  if (!range.starts_with("bytes=")) return;

  const std::vector<std::string> ends = text::Split(range.substr(6), '-');
  const int64_t size = reply.body.size();
  const int64_t first = text::ParseInt64(ends.front()).value_or(size);
  const int64_t last = std::min(text::ParseInt64(ends.back()).value_or(size), size - 1);
  const bool satisfiable = first <= last;
  reply.status = satisfiable ? 206 : 416;
  reply.body = satisfiable ? reply.body.substr(first, last - first + 1) : "";
  reply.headers.emplace_back("Content-Range",
                             fmt::format("bytes {}/{}", satisfiable ? fmt::format("{}-{}", first, last) : "*", size));
}

std::string HeadOf(const Reply& reply) {
  std::string head = fmt::format("HTTP/1.1 {} {}\r\n", reply.status, HttpStatusText(reply.status));
  for (const auto& [name, value] : reply.headers) head += fmt::format("{}: {}\r\n", name, value);
  // Without a stated length the client finds the end of the body by the close, so Serve must
  // return after such a reply.
  head += reply.statesLength ? fmt::format("Content-Length: {}", reply.body.size()) : "Connection: close";
  return head + "\r\n\r\n";
}

}  // namespace

std::string ServedRequest::header(std::string_view name) const {
  // ReadRequest stores the names in lower case, so the lookup has to lower its own.
  const auto found = headers.find(text::ToLower(name));
  return found == headers.end() ? "" : found->second;
}

std::vector<std::pair<std::string, std::string>> ServedRequest::fields() const {
  const bool hasForm = header("content-type").starts_with("application/x-www-form-urlencoded");
  std::vector<std::pair<std::string, std::string>> pairs;
  // The query comes before the form body, so field() prefers it when both have a name. Dropping
  // empties removes the blank piece that an empty query or body leaves beside the '&'.
  for (const std::string& pair : text::Split(hasForm ? query + '&' + body : query, '&', text::Empties::Drop)) {
    const size_t sign = pair.find('=');
    pairs.emplace_back(text::FormDecode(pair.substr(0, sign)),
                       sign == pair.npos ? "" : text::FormDecode(pair.substr(sign + 1)));
  }
  return pairs;
}

std::string ServedRequest::field(std::string_view name) const {
  for (const auto& [fieldName, value] : fields()) {
    if (fieldName == name) return value;
  }
  return "";
}

ServedRequest ReadRequest(TcpPeer& peer) {
  const std::vector<std::string> words = text::Split(peer.ReadUntil("\r\n"), ' ');
  if (words.size() != 3) Fail("Not an HTTP request");
  // The query is split off before decoding, so an encoded question mark stays part of the path.
  const size_t mark = words[1].find('?');
  ServedRequest request{.method = words[0],
                        .path = text::ReplaceAll(text::PercentDecode(words[1].substr(0, mark)), "//", "/"),
                        .query = mark == std::string::npos ? "" : words[1].substr(mark + 1)};
  for (std::string line; !(line = peer.ReadUntil("\r\n")).empty();) {
    const size_t colon = line.find(':');
    request.headers[text::ToLower(line.substr(0, colon))] = text::Trim(line.substr(colon + 1));
  }
  // Without a valid content-length no body is read.
  request.body = peer.Read(text::ParseUint(request.header("content-length")).value_or(0));
  return request;
}

struct HttpServer::State {
  explicit State(Tls tls) : tls(tls) {}

  void Serve(TcpPeer& peer) {
    while (true) {
      const ServedRequest request = ReadRequest(peer);
      Reply reply = Answer(request);
      ApplyRange(request, reply);
      // The stall comes before the drop, so a reply with both holds the connection open until
      // Resume and then ends it with nothing written.
      if (reply.stallBeforeHead) WaitForResume();
      if (reply.drop) return;
      peer.Write(HeadOf(reply));
      // HEAD gets the head with the full body's length, but no body. A cut body ends the
      // connection, since the client still expects the remaining bytes.
      if (request.method != "HEAD" && !WriteBody(peer, reply)) return;
      if (!reply.statesLength) return;
    }
  }

  Reply Answer(const ServedRequest& request) {
    std::unique_lock lock(mutex);
    // Recording comes first, so a test can see the request while its reply is still stalled.
    requests.push_back(request);
    // Searching from the back lets a later route override an earlier one that also fits.
    const auto route = std::find_if(routes.rbegin(), routes.rend(),
                                    [&](const auto& candidate) { return Fits(candidate.first, request.path); });
    // These shared pointers keep the handler and the tamper function alive after unlocking, even
    // if the test replaces them meanwhile. Running them unlocked also lets them call the server
    // without a deadlock.
    const auto handler = route == routes.rend() ? nullptr : route->second;
    const auto spoil = tamper;
    lock.unlock();

    Reply reply = handler ? (*handler)(request) : Reply{404, "Not Found"};
    if (spoil) (*spoil)(request, reply);
    return reply;
  }

  // False when the body was cut.
  bool WriteBody(TcpPeer& peer, const Reply& reply) {
    // With 10 bytes and cutAfter 4, the client is promised 10 and receives 4. Without cutAfter the
    // limit is SIZE_MAX, which cuts nothing.
    std::string_view body = std::string_view(reply.body).substr(0, reply.cutAfter.value_or(SIZE_MAX));
    const bool whole = body.size() == reply.body.size();
    // The stall point is compared with the body after cutting, so one at or past its end causes no
    // wait.
    if (reply.stallAfter && *reply.stallAfter < body.size()) {
      peer.Write(body.substr(0, *reply.stallAfter));
      body.remove_prefix(*reply.stallAfter);
      WaitForResume();
    }
    peer.Write(body);
    return whole;
  }

  void WaitForResume() {
    std::unique_lock lock(mutex);
    resumed.wait(lock, [this] { return !stalling; });
  }

  const Tls tls;
  std::mutex mutex;
  std::condition_variable resumed;
  // Resume clears this for good: later replies that ask for a stall go straight through.
  bool stalling = true;
  // Shared, so that a handler with state of its own is called and not a copy of it.
  std::vector<std::pair<std::string, std::shared_ptr<Handler>>> routes;
  std::shared_ptr<std::function<void(const ServedRequest&, Reply&)>> tamper;
  std::vector<ServedRequest> requests;
  // Declared last, so that it starts after the members that Serve uses and is destroyed before
  // them.
  TcpServer server{[this](TcpPeer& peer) { Serve(peer); }, tls};
};

HttpServer::HttpServer(Tls tls) : state_(std::make_unique<State>(tls)) {}

HttpServer::~HttpServer() {
  state_->server.StopListening();
  state_->server.CloseConnections();
  // Serve calls held in WaitForResume would otherwise never return.
  Resume();
}

int HttpServer::port() const { return state_->server.port(); }
int HttpServer::connectionCount() const { return state_->server.connectionCount(); }

std::string HttpServer::Url(std::string_view path) const {
  return fmt::format("{}://127.0.0.1:{}{}", state_->tls == Tls::Off ? "http" : "https", port(), path);
}

void HttpServer::Route(std::string path, Handler handler) {
  const std::lock_guard lock(state_->mutex);
  state_->routes.emplace_back(std::move(path), std::make_shared<Handler>(std::move(handler)));
}

void HttpServer::Route(std::string path, Reply reply) {
  Route(std::move(path), [reply = std::move(reply)](const ServedRequest&) { return reply; });
}

void HttpServer::Serve(std::string path, std::string body) { Route(std::move(path), Reply{.body = std::move(body)}); }

void HttpServer::ServeFolder(std::string folder, std::string prefix) {
  // The folder is read at request time, so files changed after this call are served as they are
  // then. The captures are copies because the handler outlives the call.
  Route(prefix + '*', [folder, prefix](const ServedRequest& request) {
    const std::string name = text::TrimStart(request.path.substr(prefix.size()), "/");
    const std::string file = paths::Join(folder, name);
    // The name must stay within the folder and lead to a file before anything is read; otherwise
    // the reply is 404.
    if (!paths::IsConfined(name) || !files::IsFile(file)) return Reply{404, "Not Found"};
    return Reply{.body = std::string(AsText(files::ReadBytes(file)))};
  });
}

void HttpServer::Tamper(std::function<void(const ServedRequest&, Reply&)> tamper) {
  const std::lock_guard lock(state_->mutex);
  // An empty function is stored as null, which Answer takes as no tampering.
  state_->tamper = tamper ? std::make_shared<decltype(tamper)>(std::move(tamper)) : nullptr;
}

void HttpServer::Resume() {
  const std::lock_guard lock(state_->mutex);
  state_->stalling = false;
  state_->resumed.notify_all();
}

std::vector<ServedRequest> HttpServer::requests() const { return requests("*"); }

std::vector<ServedRequest> HttpServer::requests(std::string_view path) const {
  // The result is a copy, so it stays valid while connections go on recording.
  const std::lock_guard lock(state_->mutex);
  std::vector<ServedRequest> fitting;
  for (const ServedRequest& request : state_->requests) {
    if (Fits(path, request.path)) fitting.push_back(request);
  }
  return fitting;
}

void HttpServer::ClearRequests() {
  const std::lock_guard lock(state_->mutex);
  state_->requests.clear();
}

}  // namespace kelt::test
