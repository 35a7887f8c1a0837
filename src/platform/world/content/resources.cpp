/*
 * Loads built-in resources by path, finds assets that are already loaded, and destroys those no
 * longer used. A path is looked up in the package's archive first and then among the manifest's
 * texts. Unloading takes two stages: UnloadUnusedAssets destroys what is unheld at that moment and
 * sets a flag, and FinishSweep repeats this until no more objects go. Asynchronous loads run the
 * same Load, one frame or more later, through the LoadQueue.
 */
#include "platform/world/content/resources.h"

#include <unordered_set>

#include "platform/base/files.h"
#include "platform/base/text.h"
#include "platform/reflect/class.h"
#include "platform/world/content/asset.h"
#include "platform/world/content/bundle.h"
#include "platform/world/content/bundle_archive.h"
#include "platform/world/content/load_queue.h"
#include "platform/world/content/package.h"
#include "platform/world/scene_object.h"

namespace kelt {
namespace {

// Set by UnloadUnusedAssets and cleared by FinishSweep, which does nothing while it is false.
bool sweeping = false;

// Of the scene objects, only a template's root counts as an asset.
bool IsAsset(const Object& object) {
  if (const auto* node = dynamic_cast<const SceneObject*>(&object)) {
    return node->isTemplate() && !node->transform().parent();
  }
  return dynamic_cast<const Asset*>(&object) != nullptr;
}

Ref<Object> LoadBuildText(std::string_view path, const reflect::Class* type) {
  const Json& text = Package::manifest().texts[path];
  // A wanted type must be TextAsset or one of its bases; null accepts the text as it is. A path
  // that has no text ends here too.
  if (!text.IsString() || (type && !reflect::ClassOf<TextAsset>().IsA(*type))) return nullptr;
  // Each call makes a new asset, since nothing here remembers an earlier one.
  const Ref<TextAsset> asset = New<TextAsset>(ToBytes(text.AsString()));
  asset->SetName(std::string(path));
  return asset;
}

class ResourceLoading final : public AssetRequest {
 public:
  // A missing asset still completes the request, with no assets in it, so nobody waits forever.
  void Finish(const Ref<Object>& asset) {
    if (asset) assets_ = {asset};
    Complete();
  }
};

}  // namespace

Ref<Object> Resources::Load(std::string_view path, const reflect::Class* type) {
  const std::shared_ptr<BundleArchive>& archive = Package::resources();
  const std::optional<size_t> index = archive ? archive->FindAsset(path, type) : std::nullopt;
  return index ? archive->Load(*index) : LoadBuildText(path, type);
}

std::shared_ptr<AssetRequest> Resources::LoadAsync(std::string path, const reflect::Class* type) {
  const auto request = std::make_shared<ResourceLoading>();
  // The raw pointer is enough, because the queue's entry holds the request alongside this closure.
  // The whole load happens in one step.
  LoadQueue::Add(request, [self = request.get(), path = std::move(path), type] { self->Finish(Load(path, type)); });
  return request;
}

Ref<Object> Resources::FindLoaded(std::string_view name, const reflect::Class& type) {
  const std::vector<Object*> candidates = Objects::OfClass(type);
  // Walks backwards to meet the newest first.
  for (auto object = candidates.rbegin(); object != candidates.rend(); ++object) {
    if (text::EqualsIgnoreCase((*object)->name(), name) && IsAsset(**object)) return *object;
  }
  // Bundles are asked only when nothing in memory fits, and asking may load the asset.
  const std::vector<Ref<Bundle>> bundles = Objects::All<Bundle>();
  for (auto bundle = bundles.rbegin(); bundle != bundles.rend(); ++bundle) {
    if (Ref<Object> asset = (*bundle)->LoadAsset(name, &type)) return asset;
  }
  return nullptr;
}

void Resources::UnloadAsset(const Ref<Object>& asset) { DestroyImmediate(asset); }

void Resources::UnloadUnusedAssets() {
  // An archive's memory of what it loaded is no use of it.
  std::unordered_set<const Lifeline*> remembered;
  const auto remember = [&](const BundleArchive& archive) {
    for (const Ref<Object>& asset : archive.loaded()) remembered.insert(asset.lifeline());
  };
  for (const Ref<Bundle>& bundle : Objects::All<Bundle>()) remember(*bundle->archive_);
  if (Package::resources()) remember(*Package::resources());
  if (Package::scenes()) remember(*Package::scenes());

  const auto mayBeAsset = [](const Object* object) { return !dynamic_cast<const Component*>(object); };
  for (Object* object : Objects::OfKind(mayBeAsset)) {
    // An object with a single holder counts as unused. The Ref in an archive's memory adds one, so
    // a remembered asset goes at 2 holders and stays at 3.
    const int unused = remembered.contains(object->lifeline()) ? 2 : 1;
    // The list was taken before the loop, so an object on it may have been destroyed in the
    // meantime.
    if (object->alive() && object->lifeline()->holders <= unused && IsAsset(*object)) DestroyImmediate(object);
  }
  sweeping = true;
}

// An object lets go of its Refs only when its memory is freed.
void Resources::FinishSweep() {
  // If A holds B, the first pass destroys A, freeing its memory releases B, and the second pass
  // destroys B. Object counts of 10, 9, 8, 8 end the loop after the third pass.
  while (sweeping) {
    const size_t before = Objects::count();
    UnloadUnusedAssets();
    Object::FreeDestroyed();
    // Must come after UnloadUnusedAssets, which sets the flag to true again.
    sweeping = Objects::count() < before;
  }
}

}  // namespace kelt
