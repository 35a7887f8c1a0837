#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace kelt::test {

/// What a loopback server shows to its clients. All but `SelfSigned` come from an authority that the first such server
/// makes the process trust.
enum class Tls { Off, Trusted, SelfSigned, Expired, WrongHost };

/// The server's end of one connection. Its calls block, and throw an Error when the client is gone.
class TcpPeer {
 public:
  struct State;
  explicit TcpPeer(std::shared_ptr<State> state) : state_(std::move(state)) {}

  /// Counts the server's connections from 0.
  int index() const;

  std::string Read(size_t count);
  /// Up to and without the delimiter.
  std::string ReadUntil(std::string_view delimiter);
  /// Whatever comes until the connection ends. Never throws.
  std::string ReadToEnd();
  /// Any thread may write.
  void Write(std::string_view bytes);

  void Close();
  /// Drops the connection with a reset. No other thread may be reading.
  void Reset();

 private:
  std::shared_ptr<State> state_;
};

/// Listens on a free loopback port.
class TcpServer {
 public:
  /// Each connection runs `serve` on a thread of its own, and is closed when that returns or throws.
  explicit TcpServer(std::function<void(TcpPeer&)> serve, Tls tls = Tls::Off);
  /// Connections wait for `Accept`.
  TcpServer();
  ~TcpServer();

  int port() const;
  /// How many have been made so far.
  int connectionCount() const;
  /// Waits for the next connection; throws after a minute.
  TcpPeer Accept();

  /// New connections are refused from now on.
  void StopListening();
  void CloseConnections();

  /// A loopback port on which connections are refused for as long as the process lives.
  static int RefusingPort();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace kelt::test
