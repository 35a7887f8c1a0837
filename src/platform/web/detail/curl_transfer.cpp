/*
 * Carries out HTTP requests with libcurl. The constructor of a transfer sets up an easy handle and
 * adds it to a shared multi handle; from then on `CurlMulti::Perform` moves all its transfers
 * forward. During that call libcurl's callbacks collect the head and body in the transfer, and
 * `End` records the outcome. libcurl keeps raw pointers to the transfer and to the cookie jar, so
 * neither may move while in use.
 */
#include "platform/web/detail/curl_transfer.h"

#include <openssl/ssl.h>

#include <algorithm>
#include <cmath>

#include "platform/base/application.h"
#include "platform/base/error.h"
#include "platform/base/log.h"
#include "platform/base/text.h"
#include "platform/web/certificate_handler.h"
#include "platform/web/tls_trust.h"

namespace kelt {
namespace {

constexpr long kMostRedirects = 32;
constexpr long kBufferSize = 128 * 1024;
// In seconds. As milliseconds this is 1e9, which still fits a 32-bit `long`.
constexpr double kLongestTimeout = 1e6;

// The static makes the initialization happen once, even with several threads. Whatever creates a
// first libcurl handle here calls this beforehand.
void StartCurl() { [[maybe_unused]] static const CURLcode once = curl_global_init(CURL_GLOBAL_DEFAULT); }

bool IsLoopback(std::string_view url) {
  const std::string_view rest = url.substr(url.find("//") + 2);
  const std::string_view host = rest.substr(0, rest.find_first_of(":/?#"));
  return host == "127.0.0.1" || host == "localhost";
}

std::string Explain(CURLcode code, std::string_view detail) {
  switch (code) {
    case CURLE_OPERATION_TIMEDOUT:
      return "Request timeout";
    case CURLE_COULDNT_RESOLVE_HOST:
      return "Cannot resolve destination host";
    case CURLE_COULDNT_CONNECT:
      return "Cannot connect to destination host";
    case CURLE_PEER_FAILED_VERIFICATION:
      return fmt::format("SSL certificate error ({})", detail);
    // The check of the server is the only callback here that can abort with this code, so it is
    // reported as the handler's refusal.
    case CURLE_ABORTED_BY_CALLBACK:
      return "SSL certificate error (refused by the certificate handler)";
    default:
      return detail.empty() ? curl_easy_strerror(code) : std::string(detail);
  }
}

Bytes CertificateOf(const SSL& connection) {
  const X509* certificate = SSL_get0_peer_certificate(&connection);
  // The first call only measures, and a negative result for failure becomes an empty array. The
  // second call writes and moves the pointer it is given, hence the separate `cursor`. The
  // certificate is borrowed from the connection and must not be freed here.
  Bytes encoded(std::max(i2d_X509(certificate, nullptr), 0));
  uint8_t* cursor = encoded.data();
  if (cursor) i2d_X509(certificate, &cursor);
  return encoded;
}

}  // namespace

CurlMulti::CurlMulti() {
  StartCurl();
  handle_ = curl_multi_init();
  if (!handle_) Fail("Cannot start libcurl");
  curl_multi_setopt(handle_, CURLMOPT_MAXCONNECTS, 64L);
}

void CurlMulti::Perform() {
  int count = 0;
  curl_multi_perform(handle_, &count);
  // One call may finish several transfers, so the queue is read until it is empty.
  // `CURLINFO_PRIVATE` returns the pointer that `SetCallbacks` stored. `End` leaves the handle
  // attached; the transfer's destructor removes it.
  while (const CURLMsg* message = curl_multi_info_read(handle_, &count)) {
    void* transfer = nullptr;
    curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
    static_cast<CurlTransfer*>(transfer)->End(message->data.result);
  }
}

void CurlMulti::WaitForActivity(std::chrono::milliseconds longest) {
  // Returns early when a connection has something to do, and otherwise sleeps for the whole time,
  // even with no transfers.
  curl_multi_poll(handle_, nullptr, 0, longest.count(), nullptr);
}

CookieJar::CookieJar() {
  StartCurl();
  handle_ = curl_share_init();
  // libcurl names the kind of data it wants to lock, and each kind has its own mutex. Readers and
  // writers aren't told apart. This lets transfers on different threads share the jar.
  const curl_lock_function lock = [](CURL*, curl_lock_data data, curl_lock_access, void* self) {
    static_cast<CookieJar*>(self)->mutexes_[data].lock();
  };
  const curl_unlock_function unlock = [](CURL*, curl_lock_data data, void* self) {
    static_cast<CookieJar*>(self)->mutexes_[data].unlock();
  };
  curl_share_setopt(handle_, CURLSHOPT_USERDATA, this);
  curl_share_setopt(handle_, CURLSHOPT_LOCKFUNC, lock);
  curl_share_setopt(handle_, CURLSHOPT_UNLOCKFUNC, unlock);
  curl_share_setopt(handle_, CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);
}

CurlTransfer::CurlTransfer(std::shared_ptr<CurlMulti> multi, const HttpRequest& request, Options options)
    : multi_(std::move(multi)), certificateHandler_(std::move(options.certificateHandler)) {
  // The address is checked first, and the handle joins the multi handle last, once all options are
  // set. If a step throws, the destructor doesn't run, so nothing is removed that was never added.
  SetAddress(request.url, options.useProxy);
  SetMethod(request);
  SetHeaders(request.headers);
  SetTrust();
  SetCallbacks();
  // Seconds become milliseconds. The added half keeps a tiny timeout from rounding to 0, which
  // libcurl takes as no limit: 0.0001 s gives 0.6 and so 1 ms. Zero or less sets no timeout.
  if (options.timeout > 0)
    Set(CURLOPT_TIMEOUT_MS, std::lround(std::min(options.timeout, kLongestTimeout) * 1000 + 0.5));
  if (options.cookies) {
    Set(CURLOPT_SHARE, options.cookies->handle_);
    // No file is read; this turns the sending of cookies on.
    Set(CURLOPT_COOKIEFILE, "");
  }
  Set(CURLOPT_BUFFERSIZE, kBufferSize);
  Set(CURLOPT_TCP_KEEPALIVE, 1L);
  // Keeps libcurl from using signals, which don't suit a program with several threads.
  Set(CURLOPT_NOSIGNAL, 1L);
  // Otherwise an abort would wait for a name lookup to end.
  Set(CURLOPT_QUICK_EXIT, 1L);
  if (curl_multi_add_handle(multi_->handle_, handle_.get()) != CURLM_OK) Fail("Cannot start the request");
}

// Must come before the easy handle is freed, which happens when the members are destroyed after
// this body.
CurlTransfer::~CurlTransfer() { curl_multi_remove_handle(multi_->handle_, handle_.get()); }

int64_t CurlTransfer::sentBytes() const {
  curl_off_t sent = 0;
  curl_easy_getinfo(handle_.get(), CURLINFO_SIZE_UPLOAD_T, &sent);
  return sent;
}

// `curl_easy_setopt` is variadic and converts nothing, so numbers must arrive as exactly `long` or
// `curl_off_t`; hence the `L` suffixes at the callers.
template <class Value>
void CurlTransfer::Set(CURLoption option, Value value) {
  const CURLcode code = curl_easy_setopt(handle_.get(), option, value);
  if (code != CURLE_OK) Fail("Cannot set up the request: {}", curl_easy_strerror(code));
}

void CurlTransfer::SetAddress(std::string_view url, bool useProxy) {
  if (!IsWebAddress(url)) Fail("Not an http or https address");
  // Addresses are joined from file names, which may hold blanks and any letters. As in browsers, a query keeps its
  // backslashes.
  const std::string kept = "!#$%&'()*+,-./:;=?@[]_|~";
  // Without a query this is the full length, which leaves the second part empty. Since "%" is
  // kept, existing escapes survive: "a b%20c" becomes "a%20b%20c".
  const size_t query = std::min(url.find('?'), url.size());
  const std::string encoded =
      text::PercentEncode(url.substr(0, query), kept) + text::PercentEncode(url.substr(query), kept + '\\');
  Set(CURLOPT_URL, encoded.c_str());
  Set(CURLOPT_PROTOCOLS_STR, "http,https");
  // Keeps a redirect from leading to any of the other protocols that libcurl speaks.
  Set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  Set(CURLOPT_FOLLOWLOCATION, 1L);
  Set(CURLOPT_MAXREDIRS, kMostRedirects);
  Set(CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
  // A loopback host is treated as if no proxy had been asked for.
  if (!useProxy || IsLoopback(url)) Set(CURLOPT_PROXY, "");
}

void CurlTransfer::SetMethod(const HttpRequest& request) {
  const std::string& method = request.method;
  // The name goes into the request line as it is, so blanks, line breaks and lower-case letters
  // are refused.
  if (method.empty() || method.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ") != method.npos) {
    Fail("\"{}\" is not an HTTP method", method);
  }
  // GET is libcurl's default. A body given with it is not sent.
  if (method == "GET") return;
  if (method == "HEAD") return Set(CURLOPT_NOBODY, 1L);
  // The size has to be set before the body: libcurl then copies that many bytes, zeros included,
  // instead of stopping at the first zero.
  Set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
  Set(CURLOPT_COPYPOSTFIELDS, request.body.empty() ? "" : AsText(request.body).data());
  // The body options above already make this a POST; other methods such as PUT only change the
  // name.
  if (method != "POST") Set(CURLOPT_CUSTOMREQUEST, method.c_str());
}

void CurlTransfer::SetHeaders(const HttpHeaders& headers) {
  // An empty Expect saves a round trip before each large body.
  headerLines_.reset(curl_slist_append(nullptr, "Expect:"));
  for (const auto& [name, value] : headers) {
    // libcurl sends "Name;" as a header without a value, whereas "Name:" would remove the header.
    // Appending to an existing list keeps its first node, so the result can be ignored.
    curl_slist_append(headerLines_.get(), (value.empty() ? name + ";" : name + ": " + value).c_str());
  }
  // libcurl doesn't copy the list, so a member owns it for as long as the transfer lasts.
  Set(CURLOPT_HTTPHEADER, headerLines_.get());
  Set(CURLOPT_USERAGENT, ("Kelt/" + Application::engineVersion()).c_str());
}

void CurlTransfer::SetTrust() {
  Set(CURLOPT_SSL_VERIFYPEER, 1L);
  // The value 2 requires the certificate to match the host name.
  Set(CURLOPT_SSL_VERIFYHOST, 2L);
  const std::string extraRoots = TlsTrust::extraRootsFile();
  if (!extraRoots.empty()) return Set(CURLOPT_CAINFO, extraRoots.c_str());
  // The system's folder of roots is read on demand, whereas parsing its bundle would cost each connection a frame.
  char* folder = nullptr;
  curl_easy_getinfo(handle_.get(), CURLINFO_CAPATH, &folder);
  // A null file stops the bundle from being loaded. Without a folder the default bundle stays in
  // use. The cast makes the variadic call receive a pointer.
  if (folder) Set(CURLOPT_CAINFO, static_cast<const char*>(nullptr));
}

// For these callbacks libcurl passes an item size of 1 and then the number of bytes. Returning
// anything other than that number would abort the transfer.
void CurlTransfer::SetCallbacks() {
  // libcurl hands a head over line by line, so a line counts as it ends.
  const curl_write_callback onHeader = [](char* data, size_t, size_t size, void* self) {
    auto& transfer = *static_cast<CurlTransfer*>(self);
    transfer.arrived += static_cast<int64_t>(size);
    transfer.OnHeaderLine({data, size});
    return size;
  };
  const curl_write_callback onBody = [](char* data, size_t, size_t size, void* self) {
    auto& transfer = *static_cast<CurlTransfer*>(self);
    const ByteSpan bytes = AsBytes({data, size});
    transfer.received.insert(transfer.received.end(), bytes.begin(), bytes.end());
    transfer.arrived += static_cast<int64_t>(size);
    return size;
  };
  const curl_prereq_callback onConnected = [](void* self, char*, char*, int, int) {
    return static_cast<CurlTransfer*>(self)->AcceptsServer() ? CURL_PREREQFUNC_OK : CURL_PREREQFUNC_ABORT;
  };
  Set(CURLOPT_HEADERFUNCTION, onHeader);
  Set(CURLOPT_WRITEFUNCTION, onBody);
  Set(CURLOPT_PREREQFUNCTION, onConnected);
  for (const CURLoption option : {CURLOPT_PRIVATE, CURLOPT_HEADERDATA, CURLOPT_WRITEDATA, CURLOPT_PREREQDATA}) {
    Set(option, this);
  }
  Set(CURLOPT_ERRORBUFFER, errorDetail_);
}

// Runs for the lines of every head, including interim replies and redirects. Only the final one
// becomes `head`, and lines after it, such as trailers, are ignored. A 301 with a location
// followed by a 200 keeps the headers of the 200 alone.
void CurlTransfer::OnHeaderLine(std::string_view line) {
  if (head) return;
  if (line != "\r\n" && line != "\n") {
    if (!line.starts_with("HTTP/")) arriving_.headers.AddLine(line);
    return;
  }
  long status = 0;
  curl_easy_getinfo(handle_.get(), CURLINFO_RESPONSE_CODE, &status);
  arriving_.status = static_cast<int>(status);
  // A 3xx reply without a location, such as 304, leads nowhere and so counts as final.
  const bool redirects = status / 100 == 3 && !arriving_.headers.Get("Location").value_or("").empty();
  if (status >= 200 && !redirects) head = std::move(arriving_);
  arriving_ = {};
}

// Runs once the connection stands but before the request is sent, so a refused server never sees
// the request. Without a handler or a TLS session there is nothing to ask.
bool CurlTransfer::AcceptsServer() {
  curl_tlssessioninfo* session = nullptr;
  curl_easy_getinfo(handle_.get(), CURLINFO_TLS_SSL_PTR, &session);
  if (!certificateHandler_ || !session || !session->internals) return true;
  // Starts as false, so that a handler that throws refuses the server.
  bool accepted = false;
  Guarded([&] {
    accepted = certificateHandler_->ValidateCertificate(CertificateOf(*static_cast<SSL*>(session->internals)));
  });
  return accepted;
}

void CurlTransfer::End(CURLcode code) {
  ended = true;
  if (code != CURLE_OK) {
    error = Explain(code, errorDetail_);
  } else if (!head) {
    error = "The server's reply ends inside its head";
  }
}

}  // namespace kelt
