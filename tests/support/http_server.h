#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/tcp_server.h"

namespace kelt::test {

struct ServedRequest {
  std::string method;
  /// Decoded, without the query, and with doubled slashes as one.
  std::string path;
  std::string query;
  /// By lower-case name.
  std::map<std::string, std::string> headers;
  std::string body;

  /// Empty when missing.
  std::string header(std::string_view name) const;
  /// The decoded pairs of the query, then those of a URL-encoded body, in order.
  std::vector<std::pair<std::string, std::string>> fields() const;
  std::string field(std::string_view name) const;
};

struct Reply {
  int status = 200;
  std::string body;
  std::vector<std::pair<std::string, std::string>> headers;
  /// A 200 announces Accept-Ranges and answers a Range header with a 206 or a 416.
  bool ranges = true;
  /// Otherwise there is no Content-Length, and the body ends with the connection.
  bool statesLength = true;
  /// Closes the connection after so many bytes of the body.
  std::optional<size_t> cutAfter;
  /// Goes silent after so many bytes of the body, until `Resume`.
  std::optional<size_t> stallAfter;
  /// Sends nothing at all until `Resume`.
  bool stallBeforeHead = false;
  /// Closes the connection without a reply.
  bool drop = false;
};

/// An HTTP/1.1 server on a free loopback port. It records every request, answers HEAD as it would GET, and gives a 404
/// where nothing is served. Handlers run on the connections' threads, several at a time.
class HttpServer {
 public:
  using Handler = std::function<Reply(const ServedRequest&)>;

  explicit HttpServer(Tls tls = Tls::Off);
  ~HttpServer();

  int port() const;
  /// "http://127.0.0.1:port" and the path, which starts with "/".
  std::string Url(std::string_view path = "/") const;

  /// For any method. A path that ends in "*" stands for all that start so; the latest route that fits wins.
  void Route(std::string path, Handler handler);
  void Route(std::string path, Reply reply);
  void Serve(std::string path, std::string body);
  /// The files below `folder`, as they are when asked for, under `prefix`.
  void ServeFolder(std::string folder, std::string prefix = "/");
  /// Sees every reply before it is sent, to spoil some of them.
  void Tamper(std::function<void(const ServedRequest&, Reply&)> tamper);
  /// Lets the stalled replies go on, and stalls no more.
  void Resume();

  /// In order of arrival: all of them, or those for one path.
  std::vector<ServedRequest> requests() const;
  std::vector<ServedRequest> requests(std::string_view path) const;
  void ClearRequests();
  int connectionCount() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

/// Reads a request from the connection.
ServedRequest ReadRequest(TcpPeer& peer);

}  // namespace kelt::test
