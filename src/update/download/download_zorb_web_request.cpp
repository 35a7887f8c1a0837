#include "update/download/download_zorb_web_request.h"

#include "app/logger.h"
#include "platform/base/text.h"
#include "platform/web/web_request.h"
#include "platform/world/content/bundle.h"
#include "update/download/vorn_download_handler.h"

namespace kelt {
namespace {

/// A request that ends with its task, however that ends.
class OwnedRequest {
 public:
  OwnedRequest(const std::string& url, int timeout) : request_(WebRequest::Get(url)) {
    Logger::Log("Start zorbwebRequest url{}", url);
    request_->SetTimeout(timeout);
  }
  OwnedRequest(const OwnedRequest&) = delete;
  ~OwnedRequest() { request_->Dispose(); }

  WebRequest* operator->() const { return request_.get(); }

  Task Run(downloadZorbWebRequest::ProgressCallback onProgress) const {
    request_->Send();
    while (!request_->isDone()) {
      if (onProgress) onProgress(request_->downloadProgress());
      co_await NextFrame{};
    }
  }

 private:
  std::shared_ptr<WebRequest> request_;
};

}  // namespace

void downloadZorbWebRequest::InitDownloadAssets(std::string url, const std::string& savePath,
                                                CompleteCallback onComplete, ProgressCallback onProgress) {
  this->url = std::move(url);
  saveFile_ = text::ReplaceAll(savePath, "\\", "/");
  _onComplete = std::move(onComplete);
  _onProgress = std::move(onProgress);
  isWeb = false;
}

Task downloadZorbWebRequest::IntoFile(downloadZorbWebRequest self) {
  Result result;
  const OwnedRequest request(self.url, self._timeout);
  std::shared_ptr<VORNDownloadHandler> handler;
  if (Guarded([&] { handler = std::make_shared<VORNDownloadHandler>(self.saveFile_, self.url); })) {
    handler->eventComplete.Add([&result](bool, const Ref<Bundle>& bundle) { result.bundle = bundle; });
    request->SetDownloadHandler(handler);
    if (handler->downloadedFileLen() > 0) request->SetRange(handler->downloadedFileLen());
    co_await request.Run(self._onProgress);
    // Kept, the temp file would bring the same refusal at every attempt.
    if (request->responseCode() == 416) Guarded([&] { handler->DiscardTempFile(); });
  }
  self.Report(static_cast<bool>(result.bundle), result);
}

Task downloadZorbWebRequest::IntoMemory(downloadZorbWebRequest self, bool isText) {
  const OwnedRequest request(self.url, self._timeout);
  co_await request.Run(self._onProgress);
  if (request->failed()) {
    self.Report(false);
  } else if (isText) {
    self.Report(true, {nullptr, request->text()});
  } else if (const Ref<Bundle> bundle = Bundle::LoadFromMemory(request->data())) {
    self.Report(true, {bundle, {}});
  } else {
    Logger::Log("downloadZorbWebRequest AssetBundle in memory:{}", self.url);
    self.Report(false);
  }
}

void downloadZorbWebRequest::Report(bool success, const Result& result) const {
  if (_onComplete) _onComplete(success, result);
}

}  // namespace kelt
