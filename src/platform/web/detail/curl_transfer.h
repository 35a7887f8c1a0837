#pragma once

#include <curl/curl.h>

#include <array>
#include <chrono>
#include <memory>
#include <mutex>

#include "platform/web/detail/transfer.h"

namespace kelt {

class CertificateHandler;

/// Drives transfers, and keeps their connections for later ones. One thread at a time.
class CurlMulti {
 public:
  CurlMulti();
  CurlMulti(const CurlMulti&) = delete;
  ~CurlMulti() { curl_multi_cleanup(handle_); }

  /// Does what can be done without waiting.
  void Perform();
  void WaitForActivity(std::chrono::milliseconds longest);

 private:
  friend class CurlTransfer;
  CURLM* handle_;
};

/// Cookies that transfers on any threads share.
class CookieJar {
 public:
  CookieJar();
  CookieJar(const CookieJar&) = delete;
  ~CookieJar() { curl_share_cleanup(handle_); }

 private:
  friend class CurlTransfer;
  std::array<std::mutex, CURL_LOCK_DATA_LAST> mutexes_;
  CURLSH* handle_;
};

/// An http or https transfer.
class CurlTransfer final : public Transfer {
 public:
  struct Options {
    /// Seconds for all of it; 0 for no limit.
    double timeout = 0;
    bool useProxy = true;
    /// Must outlive the transfer.
    CookieJar* cookies = nullptr;
    std::shared_ptr<CertificateHandler> certificateHandler;
  };

  CurlTransfer(std::shared_ptr<CurlMulti> multi, const HttpRequest& request, Options options);
  ~CurlTransfer() override;

  int64_t sentBytes() const override;

 private:
  friend class CurlMulti;

  template <class Value>
  void Set(CURLoption option, Value value);
  void SetAddress(std::string_view url, bool useProxy);
  void SetMethod(const HttpRequest& request);
  void SetHeaders(const HttpHeaders& headers);
  void SetTrust();
  void SetCallbacks();

  void OnHeaderLine(std::string_view line);
  bool AcceptsServer();
  void End(CURLcode code);

  std::shared_ptr<CurlMulti> multi_;
  std::shared_ptr<CertificateHandler> certificateHandler_;
  std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headerLines_{nullptr, curl_slist_free_all};
  char errorDetail_[CURL_ERROR_SIZE] = {};
  HttpHead arriving_;
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> handle_{curl_easy_init(), curl_easy_cleanup};
};

}  // namespace kelt
