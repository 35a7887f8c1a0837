#pragma once

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>

#include "platform/base/bytes.h"
#include "platform/base/descriptor.h"
#include "platform/base/error.h"

namespace kelt {

class SocketError : public Error {
 public:
  /// Takes an `errno` value.
  explicit SocketError(int code) : Error(SystemErrorText(code)), code_(code) {}
  int code() const { return code_; }

 private:
  int code_;
};

/// A TCP connection for threads that may block: one may receive while others send or close. Failures throw a
/// SocketError; a dead peer never raises a signal. The main thread's counterpart is TcpClient.
class TcpSocket {
 public:
  using Timeout = std::chrono::milliseconds;
  static constexpr Timeout kForever{-1};

  /// Starts to connect to a numeric IPv4 or IPv6 address. Throws an Error when that cannot even begin; a refusal is
  /// left to `WaitConnected`.
  TcpSocket(const std::string& address, int port, std::optional<int> receiveBufferSize = std::nullopt);
  /// Takes over a connected, non-blocking descriptor.
  explicit TcpSocket(Descriptor descriptor);

  void WaitConnected();
  /// The count; 0 when the peer has closed; none when nothing came in time.
  std::optional<size_t> Receive(std::span<uint8_t> buffer, Timeout timeout = kForever);
  /// Writes all the bytes, never interleaved with another thread's. Fails when the peer takes none for `timeout`.
  void Send(ByteSpan bytes, Timeout timeout = kForever);
  /// Writes what the system takes at once, and returns the count.
  size_t SendSome(ByteSpan bytes);

  /// Ends the connection, and with an error every call that waits on it.
  void Close();
  /// Makes destruction reset the connection instead of closing it in order.
  void ResetOnDestruction();

 private:
  bool Await(short events, Timeout timeout) const;

  Descriptor descriptor_;
  int connectError_ = 0;
  std::atomic<bool> closed_ = false;
  std::mutex sendMutex_;
};

/// Accepts connections, for the sample's servers and the tests.
class TcpListener {
 public:
  /// Port 0 takes a free one.
  explicit TcpListener(int port = 0, const std::string& address = "127.0.0.1");

  int port() const { return port_; }
  /// Waits for a connection. Null once any thread has called `Close`.
  std::unique_ptr<TcpSocket> Accept();
  void Close();

 private:
  Descriptor descriptor_;
  int port_ = 0;
  std::atomic<bool> closed_ = false;
};

}  // namespace kelt
