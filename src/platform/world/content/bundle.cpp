#include "platform/world/content/bundle.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <system_error>
#include <thread>

#include "platform/base/files.h"
#include "platform/base/log.h"
#include "platform/reflect/class.h"
#include "platform/world/content/bundle_archive.h"
#include "platform/world/content/load_queue.h"
#include "platform/world/content/template_format.h"

namespace kelt {
namespace {

using ArchivePointer = std::shared_ptr<BundleArchive>;

ArchivePointer ReadFile(const std::string& path, uint32_t crc) {
  return std::make_shared<BundleArchive>(files::ReadBytes(path), crc, path);
}

ArchivePointer ReadMemory(Bytes bytes, uint32_t crc) {
  return std::make_shared<BundleArchive>(std::move(bytes), crc, "a bundle in memory");
}

}  // namespace

/// One reading of a bundle, which whoever claims it first runs: a worker of the pool, or the one who needs the result
/// and would otherwise wait for a job still queued.
class BundleReadingJob {
 public:
  explicit BundleReadingJob(std::function<ArchivePointer()> read) : read_(std::move(read)) {}

  /// True for the one caller that is to run the job. Claiming a job that nobody needs any more cancels it.
  bool Claim() { return !claimed_.exchange(true); }
  void Run() {
    try {
      promise_.set_value(read_());
    } catch (...) {
      promise_.set_exception(std::current_exception());
    }
    read_ = nullptr;
  }
  std::future<ArchivePointer> result() { return promise_.get_future(); }

 private:
  std::function<ArchivePointer()> read_;
  std::promise<ArchivePointer> promise_;
  std::atomic<bool> claimed_ = false;
};

namespace {

// A few threads that read bundles, started as they are first needed. The pool is never destroyed, so its threads can
// wait on it until the program ends.
class ReadingPool {
 public:
  /// Queues the job, or runs it here when no thread can be started.
  static void Add(const std::shared_ptr<BundleReadingJob>& job) {
    static auto* const pool = new ReadingPool;
    if (!pool->Queue(job) && job->Claim()) job->Run();
  }

 private:
  static constexpr int kThreads = 2;

  bool Queue(const std::shared_ptr<BundleReadingJob>& job) {
    {
      const std::lock_guard lock(mutex_);
      if (threads_ < kThreads) {
        try {
          std::thread([this] { Work(); }).detach();
          ++threads_;
        } catch (const std::system_error&) {
          if (threads_ == 0) return false;
        }
      }
      jobs_.push_back(job);
    }
    wake_.notify_one();
    return true;
  }

  [[noreturn]] void Work() {
    for (;;) {
      std::shared_ptr<BundleReadingJob> job;
      {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [this] { return !jobs_.empty(); });
        job = std::move(jobs_.front());
        jobs_.pop_front();
      }
      if (job->Claim()) job->Run();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::shared_ptr<BundleReadingJob>> jobs_;
  int threads_ = 0;
};

class AssetLoading final : public AssetRequest {
 public:
  static std::shared_ptr<AssetRequest> Start(Bundle& bundle, std::function<std::vector<Ref<Object>>(Bundle&)> load) {
    const auto request = std::make_shared<AssetLoading>();
    LoadQueue::Add(request, [self = request.get(), bundle = Ref(&bundle), load = std::move(load)] {
      if (bundle) self->assets_ = load(*bundle);
      self->Complete();
    });
    return request;
  }
};

}  // namespace

/// Reads and checks the file on a worker.
class BundleOpening final : public BundleRequest {
 public:
  template <class Read>
  static std::shared_ptr<BundleRequest> Start(Read read) {
    const auto request = std::make_shared<BundleOpening>();
    const auto job = std::make_shared<BundleReadingJob>(std::move(read));
    request->archive_ = job->result();
    ReadingPool::Add(job);
    LoadQueue::Add(request, [self = request.get()] { self->Poll(); });
    return request;
  }

 private:
  void Poll() {
    if (archive_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    bundle_ = Bundle::Open([this] { return archive_.get(); });
    Complete();
  }

  std::future<ArchivePointer> archive_;
};

Bundle::Bundle(ArchivePointer archive) : archive_(std::move(archive)) { SetName(paths::Stem(archive_->origin())); }

Bundle::~Bundle() = default;

Ref<Bundle> Bundle::Open(const std::function<ArchivePointer()>& read) {
  try {
    auto* const bundle = new Bundle(read());
    Objects::Adopt(bundle);
    return bundle;
  } catch (const std::exception& error) {
    Log::Error("Cannot open bundle: {}", error.what());
    return nullptr;
  }
}

Ref<Bundle> Bundle::LoadFromFile(const std::string& path, uint32_t crc) {
  return Open([&] { return ReadFile(path, crc); });
}

Ref<Bundle> Bundle::LoadFromMemory(Bytes bytes, uint32_t crc) {
  return Open([&] { return ReadMemory(std::move(bytes), crc); });
}

std::shared_ptr<BundleRequest> Bundle::LoadFromFileAsync(std::string path, uint32_t crc) {
  return BundleOpening::Start([path = std::move(path), crc] { return ReadFile(path, crc); });
}

std::shared_ptr<BundleRequest> Bundle::LoadFromMemoryAsync(Bytes bytes, uint32_t crc) {
  return BundleOpening::Start([bytes = std::move(bytes), crc]() mutable { return ReadMemory(std::move(bytes), crc); });
}

bool Bundle::isSceneBundle() const {
  return std::ranges::count(archive_->entries(), kSceneFormat, &BundleFile::Entry::format) > 0;
}

bool Bundle::Contains(std::string_view name) const { return archive_->FindAsset(name, nullptr).has_value(); }

std::vector<std::string> Bundle::GetAllAssetNames() const {
  std::vector<std::string> names;
  for (size_t i = 0; i < archive_->entries().size(); ++i) {
    if (archive_->Offers(i, nullptr)) names.push_back(archive_->entries()[i].name);
  }
  return names;
}

Ref<Object> Bundle::LoadAsset(std::string_view name, const reflect::Class* type) {
  const std::optional<size_t> index = archive_->FindAsset(name, type);
  const Ref<Object> asset = index ? archive_->Load(*index) : nullptr;
  return asset && (!type || asset->GetClass().IsA(*type)) ? asset : nullptr;
}

std::vector<Ref<Object>> Bundle::LoadAllAssets(const reflect::Class* type) {
  std::vector<Ref<Object>> assets;
  for (size_t i = 0; i < archive_->entries().size(); ++i) {
    const Ref<Object> asset = archive_->Offers(i, type) ? archive_->Load(i) : nullptr;
    if (asset && (!type || asset->GetClass().IsA(*type))) assets.push_back(asset);
  }
  return assets;
}

std::shared_ptr<AssetRequest> Bundle::LoadAssetAsync(std::string name, const reflect::Class* type) {
  return AssetLoading::Start(*this, [name = std::move(name), type](Bundle& bundle) {
    const Ref<Object> asset = bundle.LoadAsset(name, type);
    return asset ? std::vector{asset} : std::vector<Ref<Object>>();
  });
}

std::shared_ptr<AssetRequest> Bundle::LoadAllAssetsAsync(const reflect::Class* type) {
  return AssetLoading::Start(*this, [type](Bundle& bundle) { return bundle.LoadAllAssets(type); });
}

void Bundle::ForgetPrepared() { archive_->ForgetPrepared(); }

BundleReading::BundleReading(std::string path, uint32_t crc, int64_t memory)
    : path_(std::move(path)),
      crc_(crc),
      readStamp_(std::make_shared<files::Stamp>()),
      job_(std::make_shared<BundleReadingJob>(
          [path = path_, crc, memory, preparers = AssetFormats::Preparers(), stamp = readStamp_] {
            // Taken first, so that a change while the file is read shows too.
            *stamp = files::StampOf(path);
            ArchivePointer archive = ReadFile(path, crc);
            // A scene's assets are loaded with the scene, later.
            if (std::ranges::count(archive->entries(), kSceneFormat, &BundleFile::Entry::format) == 0) {
              archive->Prepare(preparers, memory);
            }
            return archive;
          })),
      archive_(job_->result()) {
  ReadingPool::Add(job_);
}

BundleReading::~BundleReading() { job_->Claim(); }

Ref<Bundle> BundleReading::Open() {
  if (job_->Claim()) job_->Run();
  if (!archive_.valid()) return Bundle::LoadFromFile(path_, crc_);
  archive_.wait();
  // What opens is the file as it is now: one replaced, repaired or removed since it was read is read again.
  if (*readStamp_ != files::StampOf(path_)) {
    archive_ = {};
    return Bundle::LoadFromFile(path_, crc_);
  }
  return Bundle::Open([this] { return archive_.get(); });
}

bool BundleReading::isRead() const {
  return !archive_.valid() || archive_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

void Bundle::Unload(bool unloadAssets) {
  if (unloadAssets) {
    for (const Ref<Object>& asset : archive_->loaded()) DestroyImmediate(asset);
  }
  DestroyImmediate(this);
}

}  // namespace kelt
