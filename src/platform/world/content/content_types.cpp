/*
 * Makes the content classes known to reflection and connects content loading to the rest of the
 * program. DescribeContent only lists classes and their members, while InstallContent registers
 * the asset formats and hooks the load queue into the frame loop. Templates and scenes share one
 * format builder: a scene is turned into a template on import, so that both are stored as the same
 * kind of JSON and loaded by the same code.
 */
#include "platform/world/content/content_types.h"

#include "platform/reflect/registry.h"
#include "platform/world/content/asset.h"
#include "platform/world/content/bundle.h"
#include "platform/world/content/load_queue.h"
#include "platform/world/content/resources.h"
#include "platform/world/content/scenes.h"
#include "platform/world/content/template_format.h"
#include "platform/world/frame_loop.h"
#include "platform/world/scene_object.h"

namespace kelt {
namespace {

// A scene is stored as a template whose children are its roots.
Json SceneAsTree(const Json& scene) {
  // Any other field would be lost in the conversion, so it is refused. {"objects": [a, b]} becomes
  // {"children": [a, b]}.
  for (const auto& [key, value] : scene.AsObject()) {
    if (key != "objects") Fail("{}: a scene has only \"objects\"", key);
  }
  return Json::Object({{"children", scene["objects"]}});
}

// Only the import step depends on toTree. What it emits is already a template tree, so the load
// step needs no conversion and is the same for both formats.
AssetFormat TreeFormat(std::string_view name, std::string extension, Json (*toTree)(const Json&)) {
  // The closure keeps a view of the name and not its characters, so the name must outlive the
  // registered format.
  const auto import = [name, toTree](ImportContext& context) {
    context.Emit(name, ToBytes(context.ImportTemplate(toTree(Json::Parse(AsText(context.bytes())))).Dump()));
  };
  const auto load = [](LoadContext& context) -> Ref<Object> {
    return LoadObjectTree(context, Json::Parse(AsText(context.bytes())));
  };
  return {std::string(name), &reflect::ClassOf<SceneObject>(), {std::move(extension)}, import, load};
}

}  // namespace

void DescribeContent(reflect::Registry& types) {
  types.Class<Asset, Object>("Asset");
  types.Class<TextAsset, Asset>("TextAsset").Property("text", &TextAsset::text).Property("bytes", &TextAsset::bytes);
  types.Class<AssetRequest, AsyncOperation>("AssetRequest")
      .Property("asset", &AssetRequest::asset)
      .Property("allAssets", &AssetRequest::allAssets);
  types.Class<BundleRequest, AsyncOperation>("BundleRequest").Property("bundle", &BundleRequest::bundle);
  // LoadAsset can also be given a type, as Resources::FindLoaded does. The lambdas fix the forms
  // that are called without one.
  types.Class<Bundle, Object>("Bundle")
      .Method("LoadFromFile", WithDefaults(&Bundle::LoadFromFile, 0))
      .Method("LoadFromFileAsync", WithDefaults(&Bundle::LoadFromFileAsync, 0))
      .Method("LoadFromMemory", WithDefaults(&Bundle::LoadFromMemory, 0))
      .Property("isSceneBundle", &Bundle::isSceneBundle)
      .Method("Contains", &Bundle::Contains)
      .Method("GetAllAssetNames", &Bundle::GetAllAssetNames)
      .Method("LoadAsset", [](Bundle& self, std::string_view name) { return self.LoadAsset(name); })
      .Method("LoadAssetAsync", [](Bundle& self, std::string name) { return self.LoadAssetAsync(std::move(name)); })
      .Method("LoadAllAssets", [](Bundle& self) { return self.LoadAllAssets(); })
      .Method("Unload", &Bundle::Unload);
  // Load is overloaded with a template, so its bare address would not name one function. The
  // lambda picks the form that takes a path and leaves the type null, which accepts an asset of
  // any type.
  types.Class<Resources>("Resources")
      .Method("Load", [](std::string_view path) { return Resources::Load(path); })
      .Method("UnloadAsset", &Resources::UnloadAsset)
      .Method("UnloadUnusedAssets", &Resources::UnloadUnusedAssets);
  // Setting this to false holds a scene back after it is built; BackgroundLoad::Advance looks at
  // it again on each call.
  types.Class<SceneLoad, AsyncOperation>("SceneLoad").Field("allowSceneActivation", &SceneLoad::allowSceneActivation);
  types.Class<Scenes>("Scenes")
      .Property("activeSceneName", &Scenes::activeSceneName)
      .Method("CanLoad", &Scenes::CanLoad)
      .Method("Load", &Scenes::Load)
      .Method("LoadAsync", &Scenes::LoadAsync)
      .Event("sceneLoaded", &Scenes::sceneLoaded);
}

void InstallContent() {
  // Text has no import function of its own here. Its loader moves the bytes out of the context, so
  // nothing may read them from there afterwards.
  AssetFormats::Add(
      {.name = "text",
       .type = &reflect::ClassOf<TextAsset>(),
       .extensions = {".txt", ".bytes", ".json", ".lua"},
       .load = [](LoadContext& context) -> Ref<Object> { return New<TextAsset>(std::move(context.bytes())); }});
  // The lambda captures nothing, which lets it convert to the plain function pointer that
  // TreeFormat takes.
  AssetFormats::Add(TreeFormat(kTemplateFormat, ".template", [](const Json& tree) { return tree; }));
  AssetFormats::Add(TreeFormat(kSceneFormat, ".scene", &SceneAsTree));
  AssetFormats::AddDescribed("data", reflect::ClassOf<Asset>(), ".data");
  // Queued loads make progress only through this hook.
  FrameLoop::On(FramePhase::Poll).Add(&LoadQueue::Advance);
  // The queue's storage is never destroyed, so loads still pending at shutdown are released here.
  FrameLoop::shutDown().Add(&LoadQueue::Clear);
}

}  // namespace kelt
