/*
 * Finds scenes by name, builds them and swaps them in for the current world. Find yields a
 * SceneSource, Build makes a detached tree from it, and ReplaceWorld moves that tree's children
 * into the world. Load does all of this at once, whereas LoadAsync spreads it over turns of the
 * LoadQueue. Both share a counter of loads, by which a background load notices that a newer one
 * has begun and gives up.
 */
#include "platform/world/content/scenes.h"

#include "platform/base/log.h"
#include "platform/reflect/settings.h"
#include "platform/world/content/bundle.h"
#include "platform/world/content/bundle_archive.h"
#include "platform/world/content/load_queue.h"
#include "platform/world/content/package.h"
#include "platform/world/lifecycle.h"

namespace kelt {

/// Where a scene lies.
struct SceneSource {
  // Shared ownership keeps the archive usable until the scene is built, whatever happens to its
  // bundle meanwhile.
  std::shared_ptr<BundleArchive> archive;
  size_t index;

  bool isBuiltIn() const { return archive == Package::scenes(); }

  int buildIndex() const {
    if (!isBuiltIn()) return -1;
    int earlier = 0;
    // Entries without a name are only there for others and do not count. With the names "Main", ""
    // and "Map1", the entry at index 2 has build index 1.
    for (size_t i = 0; i < index; ++i) earlier += !archive->entries()[i].name.empty();
    return earlier;
  }

  /// A template whose children are the scene's roots; empty for a damaged scene.
  Ref<SceneObject> Build() const {
    const Ref<SceneObject> scene = archive->Make(index).As<SceneObject>();
    // Project settings are applied to built-in scenes only; one from a bundle is returned as it
    // was made.
    if (!scene || !isBuiltIn()) return scene;
    for (const Ref<Component>& component : scene->GetComponentsInChildren<Component>(true)) {
      Guarded([&] { ProjectSettings::ApplyTo(reflect::Instance::Of(*component)); });
    }
    return scene;
  }
};

namespace {

std::string activeName;
std::string activePath;
// Counts the loads that have begun, so that one that is overtaken can tell.
int latestLoad = 0;

// The order matters: old roots go first, the new ones are detached before their container is
// destroyed, and the active name and path are set before components come to life and can ask for
// them.
void ReplaceWorld(SceneObject& scene, const SceneSource& source) {
  for (const Ref<SceneObject>& root : SceneObject::Roots()) {
    if (root && !root->keptAcrossScenes()) DestroyImmediate(root);
  }
  std::vector<Ref<SceneObject>> roots;
  for (const Ref<Transform>& root : scene.transform().children()) {
    root->SetParent(nullptr, false);
    roots.push_back(&root->owner());
  }
  // A local copy, because the container is destroyed below and code run by Realize may load
  // another scene and change activeName.
  const std::string name = activeName = scene.name();
  activePath = "Assets/" + source.archive->entries()[source.index].id;
  DestroyImmediate(&scene);
  Lifecycle::Realize(roots);
  Scenes::sceneLoaded()(name, source.buildIndex());
}

class BackgroundLoad final : public SceneLoad {
 public:
  explicit BackgroundLoad(SceneSource source) : source_(std::move(source)) {}

  float progress() const override { return isDone() ? 1.0f : (scene_ ? 0.9f : 0.0f); }

  // Does one step per call, so a scene is built in one turn and activated in a later one at the
  // earliest.
  void Advance() {
    if (number_ != latestLoad) return Finish();
    if (!scene_) {
      scene_ = source_.Build();
      if (!scene_) Finish();
    } else if (allowSceneActivation) {
      ReplaceWorld(*scene_, source_);
      activated_ = true;
      Finish();
    }
  }

 private:
  void Finish() {
    DestroyImmediate(scene_);
    // Lets the archive go now, since a caller may keep the finished operation for long.
    source_.archive = nullptr;
    Complete();
  }

  SceneSource source_;
  Ref<SceneObject> scene_;
  // Taken on construction, so a newer LoadAsync overtakes this load even before its first step.
  int number_ = ++latestLoad;
};

}  // namespace

std::optional<SceneSource> Scenes::Find(std::string_view name) {
  // The built-in archive is put first and so is tried last. It is null while no package is open,
  // and the loop stops there.
  std::vector<std::shared_ptr<BundleArchive>> archives{Package::scenes()};
  for (const Ref<Bundle>& bundle : Objects::All<Bundle>()) archives.push_back(bundle->archive_);
  // Newest first: a downloaded scene wins over a built-in one.
  for (auto archive = archives.rbegin(); archive != archives.rend() && *archive; ++archive) {
    if (const std::optional<size_t> index = (*archive)->FindScene(name)) return SceneSource{*archive, *index};
  }
  return std::nullopt;
}

std::optional<SceneSource> Scenes::FindOrLog(std::string_view name) {
  std::optional<SceneSource> source = Find(name);
  if (!source) Log::Error("The scene \"{}\" is neither built in nor in an open bundle", name);
  return source;
}

bool Scenes::CanLoad(std::string_view name) { return Find(name).has_value(); }

bool Scenes::Load(std::string_view name) {
  const std::optional<SceneSource> source = FindOrLog(name);
  const Ref<SceneObject> scene = source ? source->Build() : nullptr;
  if (!scene) return false;
  // Counted only once the scene is built, so a missing or damaged scene does not cancel a
  // background load in progress.
  ++latestLoad;
  ReplaceWorld(*scene, *source);
  return true;
}

std::shared_ptr<SceneLoad> Scenes::LoadAsync(std::string_view name) {
  std::optional<SceneSource> source = FindOrLog(name);
  if (!source) return nullptr;
  const auto load = std::make_shared<BackgroundLoad>(std::move(*source));
  // The queue's entry owns the load next to this closure, so the raw pointer stays valid for each
  // call.
  LoadQueue::Add(load, [self = load.get()] { self->Advance(); });
  return load;
}

const std::string& Scenes::activeSceneName() { return activeName; }
const std::string& Scenes::activeScenePath() { return activePath; }

Event<const std::string&, int>& Scenes::sceneLoaded() {
  // Created on first use and never destroyed, so it can still be used while other statics are torn
  // down at exit.
  static auto* const event = new Event<const std::string&, int>;
  return *event;
}

}  // namespace kelt
