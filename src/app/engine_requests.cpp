#include "app/engine.h"
#include "app/logger.h"
#include "net/http_loader.h"
#include "platform/base/error.h"
#include "platform/web/web_form.h"
#include "platform/web/web_request.h"

namespace kelt {
namespace {

constexpr int kTries = 3;

struct Job {
  std::string url;
  std::optional<WebForm> form;
  Engine::ProgressCallback onProgress;
  float silenceLimit = 0;
  int64_t replyLimit = 0;
  /// Where the body goes; in memory when empty.
  std::string savePath;
  /// The last attempt.
  std::shared_ptr<WebRequest> request;

  bool succeeded() const { return request->result() == WebRequest::Result::Success; }
};

// Replies may hold credentials, so they are never logged; nor are queries.

Task Attempt(Job* job) {
  job->request = job->form ? WebRequest::Post(job->url, *job->form) : WebRequest::Get(job->url);
  if (job->silenceLimit > 0) job->request->SetSilenceLimit(job->silenceLimit);
  if (job->replyLimit > 0) job->request->SetReplyLimit(job->replyLimit);
  if (!job->savePath.empty()) job->request->DownloadToFile(job->savePath);
  job->request->Send();
  while (!job->request->isDone()) {
    if (job->onProgress) Guarded([job] { job->onProgress(job->request->downloadProgress()); });
    co_await NextFrame{};
  }
}

Task Fetch(Job* job, const char* name) {
  for (int attempt = 0; attempt < kTries; ++attempt) {
    co_await Attempt(job);
    if (!job->request->isNetworkError() && !job->request->isHttpError()) break;
    Logger::Log("{} - Retrying...", job->request->error());
  }
  Logger::Log("Engine.{}() url: {}   Statu: {:d}  error: {}", name, WithoutQuery(job->url), job->succeeded(),
              job->request->error());
}

Task RequestWWWText(Job job, Engine::TextCallback complete) {
  co_await Fetch(&job, "RequestWWWText");
  complete(job.succeeded(), job.succeeded() ? job.request->text() : "", job.request->error());
}

Task RequestWWWObj(Job job, Engine::FileCallback complete) {
  co_await Fetch(&job, "RequestWWWObj");
  complete(job.succeeded(), job.succeeded() ? std::optional(job.request->data()) : std::nullopt, job.request->error());
}

Task RequestWWWToFile(Job job, std::function<void(const WebRequest&)> complete) {
  co_await Fetch(&job, "RequestWWWToFile");
  complete(*job.request);
}

}  // namespace

void Engine::StartRequestText(std::string url, TextCallback completeCallback, const WebForm* form,
                              ProgressCallback onProgress, float silenceLimit, int64_t replyLimit) {
  if (!completeCallback) Fail("StartRequestText needs a callback");
  Logger::Log("StartRequestText {}", WithoutQuery(url));
  Job job{std::move(url), form ? std::optional(*form) : std::nullopt, std::move(onProgress), silenceLimit, replyLimit};
  StartTask(RequestWWWText(std::move(job), std::move(completeCallback)));
}

void Engine::StartRequestFile(std::string url, FileCallback completeCallback, ProgressCallback onProgress,
                              float silenceLimit, int64_t replyLimit) {
  if (!completeCallback) Fail("StartRequestFile needs a callback");
  Logger::Log("StartRequestFile {}", WithoutQuery(url));
  Job job{std::move(url), std::nullopt, std::move(onProgress), silenceLimit, replyLimit};
  StartTask(RequestWWWObj(std::move(job), std::move(completeCallback)));
}

void Engine::StartRequestToFile(std::string url, std::string path,
                                std::function<void(const WebRequest&)> completeCallback, ProgressCallback onProgress,
                                float silenceLimit) {
  if (!completeCallback) Fail("StartRequestToFile needs a callback");
  Logger::Log("StartRequestToFile {}", WithoutQuery(url));
  Job job{std::move(url), std::nullopt, std::move(onProgress), silenceLimit, 0, std::move(path)};
  StartTask(RequestWWWToFile(std::move(job), std::move(completeCallback)));
}

void Engine::downloadPicture(const std::string& url, const std::string& imgType, const std::string& savePath,
                             std::function<void(std::shared_ptr<WebRequest>)> complete) {
  // The loader releases the request after this callback.
  httpLoader().downloadPicture(this, url, imgType, savePath, [complete](std::shared_ptr<WebRequest> request) {
    Logger::Log("Engine:downloadPicture() httpCallback()");
    if (complete) complete(std::move(request));
  });
}

HttpLoader& Engine::httpLoader() {
  if (!m_httpLoader) m_httpLoader = std::make_shared<HttpLoader>(this);
  return *m_httpLoader;
}

}  // namespace kelt
