/*
 * Turns a ws or wss address into a running connection on Boost.Beast, with one template that
 * serves both a plain socket and a TLS stream. The steps chain through completions: `Greet` does
 * the TLS handshake where there is one, `Upgrade` the WebSocket handshake, and `OnOpened` begins a
 * read that renews itself after each message. `OnEnded` then turns the error, together with the
 * note that the peer sent a close frame, into the `failed` and `closed` handlers.
 */
#include "platform/web/web_socket.h"

#include "platform/web/detail/polled_connection.h"

// After the header above, which prepares for Asio.
#include <boost/asio/ssl.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <boost/beast/websocket/stream.hpp>

#include "platform/base/error.h"
#include "platform/base/text.h"
#include "platform/web/tls_trust.h"

namespace kelt {

// Gives the header a name to forward-declare, so that its users need not include Asio.
class WebSocketConnection : public PolledConnection {};

namespace {

namespace asio = boost::asio;
namespace websocket = boost::beast::websocket;

using PlainStream = asio::ip::tcp::socket&;
using TlsStream = asio::ssl::stream<asio::ip::tcp::socket&>;

// 16,777,216 bytes. Beast fails the read of a longer incoming message, so that `incoming_` cannot
// grow without bound.
constexpr size_t kLargestMessage = 16 * 1024 * 1024;

struct Address {
  bool secure = false;
  /// The host and port as they were written.
  std::string authority;
  // Without the brackets of an IPv6 address, as `ExpectHost` needs it: "::1" for "[::1]:8080".
  std::string host;
  int port = 0;
  std::string target;
};

Address ParseAddress(std::string_view url) {
  Address address;
  const size_t schemeEnd = url.find("://");
  const std::string scheme = schemeEnd == url.npos ? "" : text::ToLower(url.substr(0, schemeEnd));
  if (scheme != "ws" && scheme != "wss") Fail("A WebSocket address starts with ws:// or wss://");
  address.secure = scheme == "wss";

  const std::string_view rest = url.substr(schemeEnd + 3);
  address.authority = rest.substr(0, rest.find_first_of("/?"));
  address.target = text::PercentEncode(rest.substr(address.authority.size()), "!$%&'()*+,-./:;=?@_~");
  if (!address.target.starts_with('/')) address.target.insert(0, "/");

  // The colons inside a bracketed IPv6 address are not port separators: "[::1]" has no port, while
  // the last colon of "[::1]:81" starts one.
  const size_t colon = address.authority.ends_with(']') ? url.npos : address.authority.rfind(':');
  address.host = text::Trim(address.authority.substr(0, colon), "[]");
  const int usualPort = address.secure ? 443 : 80;
  // Text that is no number becomes -1, which the range check below refuses just as it does 65536.
  address.port = colon == url.npos ? usualPort : text::ParseInt(address.authority.substr(colon + 1)).value_or(-1);
  // The authority goes into the Host header as it stands, so one with a space, a line break or an
  // "@" is refused.
  const bool plainCharacters = text::PercentEncode(address.authority, "-_.:[]") == address.authority;
  if (address.host.empty() || !plainCharacters || !std::in_range<uint16_t>(address.port)) {
    Fail("\"{}\" is not a host and port", address.authority);
  }
  return address;
}

asio::ssl::context MakeTlsContext() {
  asio::ssl::context context(asio::ssl::context::tls_client);
  // Without this, an OpenSSL client goes on with the handshake whatever certificate the server
  // shows.
  context.set_verify_mode(asio::ssl::verify_peer);
  // The system's folder of roots, which is read on demand.
  SSL_CTX_set_default_verify_dir(context.native_handle());
  if (const std::string roots = TlsTrust::extraRootsFile(); !roots.empty()) {
    // Adds to the system's roots and does not replace them.
    if (SSL_CTX_load_verify_file(context.native_handle(), roots.c_str()) != 1) Fail("Cannot read the roots {}", roots);
  }
  return context;
}

// A valid chain alone would do for any host, so this ties the certificate to the one asked for; it
// has to run before the handshake. An IP address is matched as such and gets no server name
// indication, which is for names only.
void ExpectHost(SSL* connection, const std::string& host) {
  if (X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(connection), host.c_str()) == 1) return;
  if (SSL_set1_host(connection, host.c_str()) != 1) Fail("Cannot check certificates for {}", host);
  SSL_set_tlsext_host_name(connection, host.c_str());
}

// `Layer` only refers to `socket_`, which belongs to the base class and so outlives `stream_`.
template <class Layer>
class Connection final : public WebSocketConnection {
 public:
  template <class... LayerArgs>
  Connection(Address address, WebSocket::Handlers handlers, LayerArgs&&... layerArgs)
      : address_(std::move(address)), handlers_(std::move(handlers)), stream_(socket_, layerArgs...) {
    if constexpr (kSecure) ExpectHost(stream_.next_layer().native_handle(), address_.host);
    // Each message goes out as a single frame, however long it is.
    stream_.auto_fragment(false);
    stream_.read_message_max(kLargestMessage);
    // Beast calls this from within a read, for pings and pongs too, which it handles itself. The
    // flag is set before `EndSoon`, because `OnEnded` goes by it to tell a close by the peer from
    // a failure.
    stream_.control_callback([this](websocket::frame_type type, auto) {
      if (type != websocket::frame_type::close) return;
      peerClosed_ = true;
      EndSoon();
    });
  }

 private:
  static constexpr bool kSecure = std::is_same_v<Layer, TlsStream>;

  void Greet() override {
    if constexpr (kSecure) {
      stream_.next_layer().async_handshake(asio::ssl::stream_base::client, Then([this](size_t) { Upgrade(); }));
    } else {
      Upgrade();
    }
  }

  void Upgrade() {
    stream_.async_handshake(address_.authority, address_.target, Then([this](size_t) { Open(); }));
  }

  void OnOpened() override {
    Read();
    Tell(handlers_.opened);
  }

  // Beast handles control frames only while a read runs, so without this loop a peer's close frame
  // would go unnoticed. A message that arrives when the connection is no longer open is read and
  // dropped.
  void Read() {
    stream_.async_read(incoming_, Then([this](size_t size) {
                         const ByteSpan message(static_cast<const uint8_t*>(incoming_.data().data()), size);
                         if (isOpen()) Tell(handlers_.received, message, stream_.got_text());
                         // Ends the life of the span given to `received`. Without it the next
                         // message would be appended: after one of 5 bytes, one of 3 would show
                         // the first 3 old bytes.
                         incoming_.clear();
                         Read();
                       }));
  }

  void Write(const Message& message, Completion done) override {
    // Beast keeps this as a setting of the stream, so it must be set before the write starts.
    stream_.text(message.isText);
    // The buffer only points at the message, whose bytes must stay in place until `done` is
    // called.
    stream_.async_write(asio::const_buffer(message.bytes.data(), message.bytes.size()), std::move(done));
  }

  // The end that follows reports it.
  void OnWriteFailed(const ErrorCode&) override {}

  void TakeLeave() override {
    stream_.async_close(websocket::close_code::normal, Then([this](size_t) { End({}); }));
  }

  // No error means 1000. After a close frame from the peer its code is passed on, or 1005 if it
  // had none, and `failed` is not called. Anything else calls `failed` and then `closed` with
  // 1006.
  void OnEnded(const ErrorCode& error) override {
    if (!error) return Tell(handlers_.closed, WebSocket::kNormalClosure);
    if (peerClosed_) {
      const int code = stream_.reason().code;
      return Tell(handlers_.closed, code != 0 ? code : int{websocket::close_code::no_status});
    }
    Tell(handlers_.failed, error.message());
    Tell(handlers_.closed, WebSocket::kAbnormalClosure);
  }

  const Address address_;
  const WebSocket::Handlers handlers_;
  // The `false` leaves out Beast's support for compressed messages.
  websocket::stream<Layer, false> stream_;
  // Flat, so that a message of several frames lies in one piece and fits one span.
  boost::beast::flat_buffer incoming_;
  bool peerClosed_ = false;
};

void Send(WebSocketConnection& connection, ByteSpan bytes, bool isText) {
  if (!connection.isOpen()) Fail("The WebSocket is not open");
  connection.Send({ToBytes(bytes), isText});
}

}  // namespace

WebSocket::WebSocket(std::string_view url, Handlers handlers) {
  const Address address = ParseAddress(url);
  if (address.secure) {
    // The context is a temporary. The stream can outlive it because OpenSSL's connection object
    // holds a reference of its own to the underlying SSL_CTX.
    connection_ = std::make_shared<Connection<TlsStream>>(address, std::move(handlers), MakeTlsContext());
  } else {
    connection_ = std::make_shared<Connection<PlainStream>>(address, std::move(handlers));
  }
  connection_->Start(address.host, address.port);
}

WebSocket::~WebSocket() { connection_->Detach(); }

bool WebSocket::isOpen() const { return connection_->isOpen(); }
void WebSocket::SendText(std::string_view text) { Send(*connection_, AsBytes(text), true); }
void WebSocket::SendBytes(ByteSpan bytes) { Send(*connection_, bytes, false); }
void WebSocket::Close() { connection_->Close(); }

}  // namespace kelt
