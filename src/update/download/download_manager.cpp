#include "update/download/download_manager.h"

#include "app/util/threader.h"
#include "platform/base/log.h"

namespace kelt {

DownloadManager& DownloadManager::instance() {
  static DownloadManager* const instance = new DownloadManager(TheOne{});
  return *instance;
}

DownloadManager::DownloadManager() { Log::Error("Please use instance to get DownloadManager"); }

void DownloadManager::Init() {
  const std::scoped_lock lock(shared_->_locker);
  if (!shared_->_thread) shared_->_thread = Threader::RunFunc(WorkItem(shared_, &Shared::_OnUpdate), true);
}

void DownloadManager::Dispose() {
  std::unique_lock lock(shared_->_locker);
  const std::shared_ptr<WorkerThread> thread = std::exchange(shared_->_thread, nullptr);
  lock.unlock();
  if (thread) Threader::Remove(thread);
}

void DownloadManager::Shared::_OnUpdate() {
  do {
    const std::scoped_lock lock(_locker);
    if (_queue.empty()) continue;
    _currDownloadFile = std::move(_queue.front());
    _queue.pop_front();
  } while (Threader::Sleep(std::chrono::milliseconds(1)));
}

void DownloadManager::Download(const std::string& url, std::function<void(bool)> callback) {
  {
    const std::scoped_lock lock(shared_->_locker);
    if (shared_->_callbacks.try_emplace(url, std::move(callback)).second) {
      shared_->_downloadDatas[url] = {};
      return shared_->_queue.push_back(url);
    }
  }
  Log::Error("Error: Please wait download complete !");
}

std::optional<DownloadManager::DownloadData> DownloadManager::GetDownloadData(const std::string& url) const {
  const std::scoped_lock lock(shared_->_locker);
  const auto found = shared_->_downloadDatas.find(url);
  return found == shared_->_downloadDatas.end() ? std::nullopt : std::optional(found->second);
}

std::string DownloadManager::currDownloadFile() const {
  const std::scoped_lock lock(shared_->_locker);
  return shared_->_currDownloadFile;
}

void DownloadManager::_ProgressChanged(const DownloadData& progress) {
  const std::scoped_lock lock(shared_->_locker);
  const auto found = shared_->_downloadDatas.find(shared_->_currDownloadFile);
  if (found != shared_->_downloadDatas.end()) found->second = progress;
}

void DownloadManager::_DownloadFileCompleted(bool cancelled, bool failed) {
  std::unique_lock lock(shared_->_locker);
  const auto entry = shared_->_callbacks.extract(shared_->_currDownloadFile);
  lock.unlock();
  if (entry && entry.mapped()) entry.mapped()(!cancelled && !failed);
}

}  // namespace kelt
