/*
 * Gives the launcher and its panels shared helpers for texts, loading, clicks and the background
 * picture. Load asks Resourcer for an object, falls back to InstantiateFromPackage when nothing
 * comes back, and hands the result to the caller's callback. AddHiddenButton sets up a collider
 * and leaves the handler to OnClick. ShowEditionPicture keeps its loaded texture in
 * AssetsBehaviour, so later widgets reuse it.
 */
#include "update/launcher_ui.h"

#include "app/game_config.h"
#include "app/logger.h"
#include "app/util/file_tool.h"
#include "app/util/util.h"
#include "assets/asset_const.h"
#include "assets/bundle_files.h"
#include "assets/protection/bundle_creater.h"
#include "assets/resourcer.h"
#include "platform/base/text.h"
#include "platform/gfx/textures/texture_2d.h"
#include "platform/gui/events/ui_listener.h"
#include "platform/gui/widgets/label.h"
#include "platform/gui/widgets/texture_widget.h"
#include "platform/physics/box_collider.h"
#include "platform/world/content/bundle.h"
#include "ui/scene.h"
#include "ui/ui_util.h"
#include "update/assets_behaviour.h"

namespace kelt::launcher {
namespace {

// A pending bundle and a dead server must not take away the dialog that says so.
Ref<SceneObject> InstantiateFromPackage(const std::string& name) {
  const std::string key = AssetConst::GetAssetDir(AssetType::appSources) + text::ToLower(name);
  const Ref<Bundle> bundle = AssetConst::IOS_Assets_MaJiaBao ? BundleCreater::GetBundleByPath(key)
                                                             : Bundle::LoadFromFile(bundle_files::PackagedFile(key));
  if (!bundle) return nullptr;
  // The object is instantiated before its bundle is unloaded, and is still handed out afterwards.
  const Ref<SceneObject> object = Instantiate(bundle->LoadAsset<SceneObject>(name), Layer());
  bundle->Unload(false);
  return object;
}

}  // namespace

std::string Text(LanguageId id) { return GameConfig::instance()->GetLanguageById(id); }

Ref<Transform> Layer() { return Scene::instance() ? Scene::instance()->uiLayer2D() : nullptr; }

// requestId is captured by reference and written when the answer comes, so the caller's variable
// must outlive the request.
void Load(const std::string& name, int& requestId, std::function<void(Ref<SceneObject>)> onLoaded) {
  // Covers a deliver that runs inside GetAsync. If that call then returned 7, storing it would
  // mark a finished request as pending, because deliver has already reset requestId.
  const auto answered = std::make_shared<bool>(false);
  const auto deliver = [name, &requestId, answered, onLoaded = std::move(onLoaded)](Ref<SceneObject> object) {
    *answered = true;
    // Reset before onLoaded, so that the callback can start another Load with the same variable
    // without its new number being wiped.
    requestId = kNoUid;
    if (!object) object = InstantiateFromPackage(name);
    if (!object) Logger::LogError("The launcher cannot load MAIN/{}", name);
    // The very first request is made before the scene root has found its layers.
    if (object && !object->transform().parent()) object->transform().SetParent(Layer(), false);
    onLoaded(object);
  };
  const int uid = Resourcer::GetAsync("MAIN", name, Layer(), deliver, true, LoadPriority::AsyncLow);
  if (!*answered) requestId = uid;
}

void SetLabel(const Ref<SceneObject>& root, std::string_view path, const std::string& text) {
  if (const Ref<Label> label = UIUtil::GetChildByName<Label>(root, path)) label->SetText(text);
}

void OnClick(const Ref<Transform>& target, std::function<void()> action) {
  if (!target) return;
  static constexpr char kKey = 0;
  auto& onClick = UiListener::Get(&target->owner())->onClick;
  // The address of kKey identifies this helper's handler, so a second call for the same object
  // replaces the first. Without the removal both could run, and one tap could count as two toward
  // LoadingPanel's triggerNum.
  onClick.Remove(&kKey);
  onClick.Add(&kKey, [action = std::move(action)](const Ref<SceneObject>&) { action(); });
}

void AddHiddenButton(const Ref<Transform>& target, Vector3 center, Vector3 size, std::function<void()> action) {
  if (!target) return;
  const Ref<BoxCollider> box = target->owner().GetOrAddComponent<BoxCollider>();
  box->SetCenter(center);
  box->SetSize(size);
  OnClick(target, std::move(action));
}

void ShowEditionPicture(const Ref<TextureWidget>& widget) {
  if (!widget) return;
  if (const Ref<Texture>& loaded = AssetsBehaviour::instance().loadBgTexture) return widget->SetMainTexture(loaded);

  const std::string name = GameConfig::instance()->loadBgName();
  std::string path = AssetConst::localCacheURI + name;
  if (!FileTool::IsExistFile(path)) {
    path = AssetConst::localStreamURI + name;
    if (name.empty() || !FileTool::IsExistFile(path, "and/" + name)) return;
  }
  // Hidden while the picture loads, so the old texture does not show meanwhile. The callback
  // stores the picture for later widgets, then shows this one.
  widget->owner().SetActive(false);
  Util::SetTexture2DFromAllPath(widget->width(), widget->height(), "RGBA32", path, widget,
                                Bind(widget.get(), [](TextureWidget& shown, const Ref<Texture2D>& picture) {
                                  AssetsBehaviour::instance().loadBgTexture = picture;
                                  shown.owner().SetActive(true);
                                }));
}

// LoadingPanel deletes these files after enough taps on the new version.
std::vector<std::string> AddressFiles() {
  const std::string& cache = AssetConst::localCacheURI;
  return {cache + AssetConst::file_name_versionFileURL, cache + AssetConst::file_name_sourcesUpdateURL,
          cache + AssetConst::file_name_hostURL};
}

}  // namespace kelt::launcher
