/*
 * Builds a request, starts it as a task on the host component, and passes the finished request to
 * the handler before releasing it. All the ways in meet in Run, which sets the certificate handler
 * and waits for the reply. Pictures take one more step: a download handler decodes and saves them
 * before the request counts as finished.
 */
#include "net/http_loader.h"

#include "app/logger.h"
#include "net/accept_all_certificates_signed_with_a_specific_public_key.h"
#include "platform/gfx/textures/image.h"
#include "platform/web/download_handler.h"
#include "platform/web/web_request.h"
#include "platform/world/component.h"

namespace kelt {
namespace {

using HttpCallback = HttpLoader::HttpCallback;

struct Disposer {
  void operator()(WebRequest* www) const { www->Dispose(); }
};
// Releases the request however the scope ends.
using RequestRelease = std::unique_ptr<WebRequest, Disposer>;

// Saves from within the request, so that a failure becomes the request's own error.
class PictureSaver final : public MemoryDownloadHandler {
 public:
  PictureSaver(std::string imgType, std::string path) : imgType_(std::move(imgType)), path_(std::move(path)) {}

  void CompleteContent() override {
    // The picture is decoded and encoded before WriteWhole is entered, so a failure in either does
    // not touch the file at the path.
    const Image image = Image::Decode(data());
    // The match is exact: "png" gives PNG, while "PNG" and "jpg" both give JPEG.
    files::WriteWhole(path_, imgType_ == "png"   ? image.EncodePng()
                             : imgType_ == "exr" ? image.EncodeExr()
                                                 : image.EncodeJpeg());
  }

 private:
  std::string imgType_;
  std::string path_;
};

Task Run(std::shared_ptr<WebRequest> www, HttpCallback handler) {
  // Covers a task that is destroyed while it waits. On the normal path tryDisHandler has already
  // released the request, so Dispose must bear a second call.
  const RequestRelease release(www.get());
  www->SetCertificateHandler(std::make_shared<AcceptAllCertificatesSignedWithASpecificPublicKey>());
  co_await www->Send();
  HttpLoader::tryDisHandler(handler, www);
}

// Takes its arguments by value because a task outlives the call that started it.
Task httpDownloadPicture(std::string url, std::string imgType, std::string savePath, HttpCallback handler) {
  Logger::Log("httpDownloadPicture() url:{},imgType:{},savePath:{}", url, imgType, savePath);
  const auto www = WebRequest::Create(std::move(url), "GET");
  www->SetDownloadHandler(std::make_shared<PictureSaver>(std::move(imgType), std::move(savePath)));
  // Wraps the caller's handler so that a failure is logged first; the handler is then called in
  // either case.
  const HttpCallback report = [handler](std::shared_ptr<WebRequest> finished) {
    Logger::Log("httpDownloadPicture() end");
    if (finished->failed()) {
      Logger::LogError("httpDownloadPicture() www.error:{},url:{}", finished->error(), finished->url());
    }
    if (handler) handler(std::move(finished));
  };
  co_await Run(www, report);
}

}  // namespace

void HttpLoader::Loader(std::string url, HttpCallback handler) const {
  // Without a host there is nothing to run the task, so the handler is never called.
  if (!m_target) return Logger::LogError("HttpLoader Loader m_target is nil");
  loader(m_target, std::move(url), std::move(handler));
}

void HttpLoader::loader(Ref<Component> target, std::string url, HttpCallback handler) const {
  target->StartTask(Run(WebRequest::Get(std::move(url)), std::move(handler)));
}

void HttpLoader::loader(Ref<Component> target, std::string url, Bytes postData, HttpCallback handler) const {
  auto www = WebRequest::Post(std::move(url), std::move(postData));
  // Without a download handler the reply's body is dropped; the handler can still look at the
  // outcome.
  www->SetDownloadHandler(nullptr);
  target->StartTask(Run(std::move(www), std::move(handler)));
}

void HttpLoader::loader(Ref<Component> target, std::string url, const WebForm& form, HttpCallback handler) const {
  target->StartTask(Run(WebRequest::Post(std::move(url), form), std::move(handler)));
}

void HttpLoader::downloadPicture(Ref<Component> target, std::string url, std::string imgType, std::string path,
                                 HttpCallback handler) const {
  Logger::Log("downloadPicture() url:{},imgType:{},path:{}", url, imgType, path);
  target->StartTask(httpDownloadPicture(std::move(url), std::move(imgType), std::move(path), std::move(handler)));
}

// The request is released when the handler returns or throws, so a handler must take what it needs
// before returning, even if it keeps the pointer. An empty handler still gets the request
// released.
void HttpLoader::tryDisHandler(const HttpCallback& handler, const std::shared_ptr<WebRequest>& www) {
  const RequestRelease release(www.get());
  if (handler) handler(www);
}

}  // namespace kelt
