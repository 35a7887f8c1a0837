#include "platform/world/content/bundle.h"

#include <algorithm>
#include <future>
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

// Runs `read` on a thread of its own, which co-owns the result: dropping the future never waits. Where no thread can be
// started, it reads at once.
template <class Read>
std::future<ArchivePointer> ReadOnWorker(Read read) {
  struct Job {
    void Run() {
      try {
        promise.set_value(read());
      } catch (...) {
        promise.set_exception(std::current_exception());
      }
    }
    Read read;
    std::promise<ArchivePointer> promise;
  };
  const auto job = std::make_shared<Job>(std::move(read));
  std::future<ArchivePointer> result = job->promise.get_future();
  try {
    std::thread([job] { job->Run(); }).detach();
  } catch (const std::system_error&) {
    job->Run();
  }
  return result;
}

ArchivePointer ReadMemory(Bytes bytes, uint32_t crc) {
  return std::make_shared<BundleArchive>(std::move(bytes), crc, "a bundle in memory");
}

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
    request->archive_ = ReadOnWorker(std::move(read));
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
      archive_(ReadOnWorker([path = path_, crc, memory, preparers = AssetFormats::Preparers()] {
        ArchivePointer archive = ReadFile(path, crc);
        // A scene's assets are loaded with the scene, later.
        if (std::ranges::count(archive->entries(), kSceneFormat, &BundleFile::Entry::format) == 0) {
          archive->Prepare(preparers, memory);
        }
        return archive;
      })) {}

Ref<Bundle> BundleReading::Open() {
  if (!archive_.valid()) return Bundle::LoadFromFile(path_, crc_);
  return Bundle::Open([this] { return archive_.get(); });
}

void Bundle::Unload(bool unloadAssets) {
  if (unloadAssets) {
    for (const Ref<Object>& asset : archive_->loaded()) DestroyImmediate(asset);
  }
  DestroyImmediate(this);
}

}  // namespace kelt
